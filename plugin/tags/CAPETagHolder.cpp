/*
 * Answers the host's field names from the tag in memory. `GetField` first handles the names whose
 * items need converting, then tries the mapped key, and after that one fallback chosen by name.
 * Text items go through `ReadItemText`, while the track and waveform readers look at the item
 * itself. Results are written to the caller's string, and the bool tells whether the field was
 * found.
 */
#include "plugin/tags/CAPETagHolder.h"

#include "foundation/contracts/IVTDateParser.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/text/VTDllString.h"
#include "plugin/tags/Waveform.h"

namespace {

/// The room first offered for an item's text; a longer one is read a second time.
constexpr int kItemTextChars = 256;
/// The "Track" item is not meant to be a list, but one that is one is read with this between its values.
constexpr wchar_t kTrackListDelimiter[] = L"; ";
constexpr wchar_t kWaveformKey[] = L"Waveform";

void SetText(IVTDllString& out, const VTString& text) {
    out.SetText(text.GetText(), text.GetLength());
}

}  // namespace

// `m_tag` reads the file during construction, through the already constructed `m_io`.
CAPETagHolder::CAPETagHolder(IVTReader& reader, ICoverArtFiles* coverArt)
    : m_io(reader), m_tag(m_io, APE::DetectID3v1::Yes), m_coverArt(coverArt) {}

bool CAPETagHolder::ReadItemText(const wchar_t* key, IVTDllString& out) const {
    const std::wstring_view name = ViewOf(key);
    // Checked before the buffer is requested, because that request already discards what `out`
    // held.
    if (!m_tag.GetTagField(name)) return false;

    int characters = kItemTextChars;
    APE::Result result =
        m_tag.GetFieldString(name, out.GetBuffer(characters, /*keepContents=*/false), characters, kListDelimiter);
    // `characters` goes in as the room offered and comes back as the room needed. A 600-character
    // text fails the first time and raises it above 256, which is what tells "too small" from
    // other failures, such as a binary item.
    if (result != APE::Result::Success && characters > kItemTextChars) {
        result =
            m_tag.GetFieldString(name, out.GetBuffer(characters, /*keepContents=*/false), characters, kListDelimiter);
    }
    // Runs after a failure too, since the buffer obtained from `out` has to be given back either
    // way.
    out.ReleaseBuffer(VTString::kUpToTerminator);
    return result == APE::Result::Success;
}

bool CAPETagHolder::GetField(const wchar_t* name, IVTDllString& out) const {
    const std::wstring_view field = ViewOf(name);
    if (field == L"Image File") return m_coverArt && m_coverArt->ReadCoverArt(m_tag, out);
    if (field == L"Track #" || field == L"Total Tracks") return GetTrackField(field, out);
    if (field == kWaveformKey) return GetWaveform(out);

    // An item with empty text counts as found and ends the search; a binary one does not, so the
    // fallbacks are still tried.
    if (ReadItemText(MapFieldName(name, /*legacyPrefix=*/false).GetText(), out)) return true;
    if (field == L"Peak Level") return ReadItemText(L"replaygain_track_peak", out);
    if (field == L"Album Artist") return ReadItemText(L"ALBUMARTIST", out);
    if (field == L"Disc #") return ReadItemText(L"Disc #", out);
    if (field == L"Date") return GetDateFromYear(out);
    // Reached only by names without a fallback of their own above.
    return ReadItemText(MapFieldName(name, /*legacyPrefix=*/true).GetText(), out);
}

VTStringArray CAPETagHolder::ReadTrackParts() const {
    // The whole text, however long: a write of one part must not lose the other.
    const APE::TagField* item = m_tag.GetTagField(kTrackKey);
    const std::optional<std::wstring> text = item ? item->GetText(kTrackListDelimiter) : std::nullopt;
    VTStringArray parts;
    // "3/12" gives "3" and "12". Without trimming, spaces around the separator survive when
    // `SetTrackField` joins the parts again.
    parts.Split(text ? text->c_str() : L"", kTrackSeparator, /*trim=*/false);
    return parts;
}

bool CAPETagHolder::GetTrackField(std::wstring_view name, IVTDllString& out) const {
    const int index = name == L"Track #" ? kTrackPart : kTotalPart;
    const VTStringArray parts = ReadTrackParts();
    // An item of just "3" has one part, so "Total Tracks" is not found there.
    if (index >= parts.GetCount()) return false;
    SetText(out, parts[index]);
    return true;
}

bool CAPETagHolder::GetWaveform(IVTDllString& out) const {
    const APE::TagField* item = m_tag.GetTagField(kWaveformKey);
    if (!item) return false;
    // A waveform stored as text is returned as it stands; only binary data needs unpacking.
    if (!item->IsBinary()) return ReadItemText(kWaveformKey, out);
    SetText(out, WaveformToText(item->GetFieldValue()));
    return true;
}

bool CAPETagHolder::GetDateFromYear(IVTDllString& out) const {
    VTString year;
    // Lets `ReadItemText` write into the local `year`, so `out` keeps its content when there is no
    // "Year" item.
    VTDllString yearOut(year);
    if (!ReadItemText(L"Year", yearOut)) return false;

    // An empty year skips the parser and gives day number 0, still reported as found.
    IVTDateParser* parser = year.IsEmpty() ? nullptr : ToolsService(&IVTTools::GetDateParser, /*create=*/true);
    VTString dayNumber;
    dayNumber.SetDouble(parser ? parser->Parse(year.GetText()) : 0, VTString::kAllDecimals, /*fixed=*/false);
    SetText(out, dayNumber);
    return true;
}
