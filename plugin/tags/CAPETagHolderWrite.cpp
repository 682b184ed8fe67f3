/*
 * Changes the tag in memory by the host's field names. `SetField` cleans out old items on the
 * first write, then sends the value to the writer for that field: several keys, the shared track
 * item, the date rule, packed binary data, or simply the mapped key. Text ends up in `WriteText`,
 * which turns the tag's result into the returned bool. Saving the tag is left to its owner.
 */
#include "apetag/Text.h"
#include "foundation/system/VTDateTime.h"
#include "foundation/text/TextToNumber.h"
#include "plugin/tags/CAPETagHolder.h"
#include "plugin/tags/FieldNames.h"
#include "plugin/tags/Waveform.h"

namespace {

/// Stands for a track number that is not known, when only the total is.
constexpr wchar_t kUnknownTrack[] = L"?";

/// Items that older versions of the plug-in wrote, and this one no longer does.
constexpr const wchar_t* kLegacyKeys[] = {
    L"Tessaly Metadata",    L"Tesasly Metadata", L"Disc #", L"Volume Level (R128 - Album)",
    L"Replay Gain (radio)", L"Total Tracks",
};
/// Was written as -1 for "none".
constexpr wchar_t kTransitionKey[] = L"Track Transition Duration";
constexpr int kNoTransition = -1;

bool Succeeded(APE::Result result) {
    return result == APE::Result::Success;
}

/// At least `count` elements, the new ones empty.
void EnsureCount(VTStringArray& parts, int count) {
    // Grows only, so parts beyond the ones being set are kept.
    if (parts.GetCount() < count) parts.SetSize(count);
}

}  // namespace

bool CAPETagHolder::SetField(const wchar_t* name, const wchar_t* value, int /*track*/) {
    m_modified = true;
    if (m_firstWritePending) {
        m_firstWritePending = false;
        // Has to come before the write: run afterwards, it would delete a value just stored under
        // one of the removed keys. It also takes away the prefixed items that `GetField` falls
        // back to.
        RemoveLegacyItems();
    }

    const std::wstring_view field = ViewOf(name);
    if (field == L"Image File") return m_coverArt && m_coverArt->WriteCoverArt(m_tag, value);
    // Reported as success although nothing is stored, so the caller does not see a failed write.
    if (field == L"Replay Gain") return true;
    if (field == L"Volume Level (ReplayGain)") {
        // The result is kept rather than returned at once, so that the mapped key is written even
        // when this key is refused; success needs both.
        const bool gainWritten = WriteText(L"replaygain_track_gain", value);
        return WriteMapped(name, value) && gainWritten;
    }
    if (field == L"Peak Level") return WriteText(L"replaygain_track_peak", value);
    if (field == L"Album Artist") {
        // An existing "ALBUMARTIST" is updated so that it does not go on showing the old name to
        // programs that read that key; a missing one is not created.
        const bool otherWritten = !m_tag.GetTagField(L"ALBUMARTIST") || WriteText(L"ALBUMARTIST", value);
        return WriteMapped(name, value) && otherWritten;
    }
    if (field == L"Track #" || field == L"Total Tracks") return SetTrackField(field, value);
    if (field == L"Date") return SetDate(value);
    if (field == L"Waveform") {
        const VTString key = MapFieldName(name, /*legacyPrefix=*/false);
        return Succeeded(m_tag.SetFieldBinary(key.View(), WaveformFromText(value), APE::TagField::kBinary));
    }
    return WriteMapped(name, value);
}

void CAPETagHolder::RemoveLegacyItems() {
    for (const wchar_t* key : kLegacyKeys) m_tag.RemoveField(key);
    const std::string prefix = APE::WideToUtf8(kLegacyPrefix);
    m_tag.RemoveFields([&](const APE::TagField& item) {
        // Keys are UTF-8, hence the converted prefix. Any key beginning with it goes, in whatever
        // letter case.
        const std::string_view key = item.GetKey();
        return key.size() >= prefix.size() && APE::EqualsNoCase(key.substr(0, prefix.size()), prefix);
    });
    // The default of 0 keeps a missing item from looking like -1; real durations stay.
    if (m_tag.GetFieldInt(kTransitionKey, 0) == kNoTransition) m_tag.RemoveField(kTransitionKey);
}

bool CAPETagHolder::WriteText(const wchar_t* key, const wchar_t* value, std::wstring_view listDelimiter) {
    return Succeeded(m_tag.SetFieldString(ViewOf(key), ViewOf(value), listDelimiter));
}

bool CAPETagHolder::WriteMapped(const wchar_t* name, const wchar_t* value) {
    // The same unprefixed mapping that `GetField` tries first, so a value written here is found
    // again under that key.
    const VTString key = MapFieldName(name, /*legacyPrefix=*/false);
    return WriteText(key.GetText(), value, IsListField(name) ? kListDelimiter : L"");
}

bool CAPETagHolder::SetTrackField(std::wstring_view name, const wchar_t* value) {
    // Both numbers live in one item, so it is read, changed in one part and written back: setting
    // the track to 4 turns "3/12" into "4/12".
    VTStringArray parts = ReadTrackParts();
    if (name == L"Track #") {
        // A missing item yields no parts at all, so the element must exist before it is assigned.
        EnsureCount(parts, kTrackPart + 1);
        parts[kTrackPart] = value;
    } else if (!ViewOf(value).empty()) {
        EnsureCount(parts, kTotalPart + 1);
        parts[kTotalPart] = value;
        // A total of 12 without a track number becomes "?/12"; an empty first part would leave the
        // item starting with the separator.
        if (parts[kTrackPart].IsEmpty()) parts[kTrackPart] = kUnknownTrack;
    }
    VTString track;
    parts.Join(track, kTrackSeparator);
    return WriteText(kTrackKey, track.GetText());
}

bool CAPETagHolder::SetDate(const wchar_t* value) {
    // Reading "Date" gives 1 January of "Year" when there is no date: written back, that is no date either.
    const double dayNumber = TextToDouble(value);
    const VTDateTime date = DayNumberToDateTime(dayNumber, /*withTime=*/false);
    // With only a "Year" of 1999, the host reads 1 January 1999 and may write it back, and no
    // "Date" item results. The same day with a time, such as noon, is stored as a full date.
    if (date.month == 1 && date.day == 1 && !HasTimeOfDay(dayNumber)) {
        m_tag.RemoveField(L"Date");
        // Succeeds whether or not there was a "Date" to remove. "Year" is not touched.
        return true;
    }
    return WriteMapped(L"Date", value);
}
