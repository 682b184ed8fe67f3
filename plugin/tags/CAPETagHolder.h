#pragma once

#include <string_view>

#include "apetag/Tag.h"
#include "foundation/contracts/IVTDllString.h"
#include "foundation/contracts/IVTReader.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringArray.h"
#include "plugin/tags/CAPEReaderIO.h"
#include "plugin/tags/ICoverArtFiles.h"

/// A WavPack file's APEv2 tag while the file is open, read and written by the host's field names.
///
/// Changes stay in memory until the owner saves the tag. Field names with a meaning of their own are compared exactly;
/// keys are found without regard to letter case.
class CAPETagHolder {
public:
    /// Reads the tag at once, taking in an ID3v1 tag. The reader must outlive the holder. Without `coverArt`, which
    /// must outlive it too, the field "Image File" can be neither read nor written.
    CAPETagHolder(IVTReader& reader, ICoverArtFiles* coverArt);
    CAPETagHolder(const CAPETagHolder&) = delete;
    CAPETagHolder& operator=(const CAPETagHolder&) = delete;

    APE::Tag& GetTag() { return m_tag; }
    const APE::Tag& GetTag() const { return m_tag; }
    /// Whether a field has been written since the file was opened, even when the write failed.
    bool IsModified() const { return m_modified; }

    /// The item key of a host field; a field without an APEv2 name is its own key, which older versions of the
    /// plug-in wrote with a prefix.
    static VTString MapFieldName(const wchar_t* name, bool legacyPrefix);

    /// A text item, lists joined by ";". False, with `out` untouched, when there is no item of that key. A binary item
    /// gives false and an empty `out`.
    bool ReadItemText(const wchar_t* key, IVTDllString& out) const;

    /// False when the tag holds no text for the field; `out` then stays as it was, unless a binary item stood there.
    ///
    /// Besides the mapped key: "Track #" and "Total Tracks" share the item "Track" as "3/12"; a binary "Waveform" is
    /// turned into levels; "Peak Level", "Album Artist" and "Disc #" fall back to the keys of other programs; "Date"
    /// falls back to the day number of "Year", 0 when the tools module cannot read it; other fields fall back to the
    /// older key.
    bool GetField(const wchar_t* name, IVTDllString& out) const;

    /// Changes the tag in memory. False when the tag refuses the change (a read-only item, or a key that the format
    /// forbids); emptying a field that is not there succeeds.
    ///
    /// The first write after opening removes the items that older versions of the plug-in left. Besides the mapped
    /// key: lists are split at ";"; "Volume Level (ReplayGain)" goes to its own key and "replaygain_track_gain",
    /// "Peak Level" only to "replaygain_track_peak", "Album Artist" also to an "ALBUMARTIST" that is there; "Replay
    /// Gain" is dropped; a "Date" of 1 January without a time is a year only, and removes "Date"; "Waveform" is
    /// packed. `track`, the file's track number or -1, is unused.
    bool SetField(const wchar_t* name, const wchar_t* value, int track);

    /// Appends lines ending in CR LF: the kind of tag, then every item with its text, or with only its size when that
    /// is large.
    void AppendTagReport(VTString& text) const;

private:
    /// What an older version of the plug-in put before the keys of fields that have no APEv2 name.
    static constexpr std::wstring_view kLegacyPrefix = L"Tessaly: ";
    /// Between the values of a list field.
    static constexpr wchar_t kListDelimiter[] = L";";
    /// Holds the track number and the total, in that order.
    static constexpr wchar_t kTrackKey[] = L"Track";
    static constexpr wchar_t kTrackSeparator[] = L"/";
    static constexpr int kTrackPart = 0;
    static constexpr int kTotalPart = 1;

    /// The parts of the "Track" item split at "/"; none when it is missing.
    VTStringArray ReadTrackParts() const;
    bool GetTrackField(std::wstring_view name, IVTDllString& out) const;
    bool GetWaveform(IVTDllString& out) const;
    bool GetDateFromYear(IVTDllString& out) const;

    void RemoveLegacyItems();
    bool WriteText(const wchar_t* key, const wchar_t* value, std::wstring_view listDelimiter = {});
    /// Under the field's mapped key, as a list when it is one.
    bool WriteMapped(const wchar_t* name, const wchar_t* value);
    bool SetTrackField(std::wstring_view name, const wchar_t* value);
    bool SetDate(const wchar_t* value);

    // Declared first, so that it outlives the tag that reads and writes through it.
    CAPEReaderIO m_io;
    APE::Tag m_tag;
    ICoverArtFiles* m_coverArt;
    bool m_firstWritePending = true;
    bool m_modified = false;
};
