#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/containers/VTPtrHolder.h"
#include "foundation/text/VTString.h"
#include "plugin/fileinfo/VTAudioFileInfoBase.h"
#include "plugin/playback/CDecoderCommon.h"
#include "plugin/playback/WavpackDecoder.h"
#include "plugin/tags/CAPETagHolder.h"
#include "plugin/tags/ICoverArtFiles.h"

/// The plug-in's file information: the format of one WavPack file, from the WavPack library, and its APEv2 tag, read
/// and written by the host's field names. Changes reach the file when it is closed, or when the object is deleted
/// while the file is open.
///
/// Both files are opened writable: the file, and its ".wvc" correction file when there is one. On an object that is
/// not open, the field and text operations answer false.
class FileInfo final : public VTAudioFileInfoBase, private CDecoderCommon {
public:
    explicit FileInfo(IVTReaderFactory* factory);
    /// Closes the file, saving a changed tag.
    ~FileInfo() override;

    /// Format names are compared without regard to letter case; every other name is a tag field. Besides the tag's
    /// own answers: a "Date" that is a year from 1800 to 2200 is given as the day number of its 1 January, and a
    /// "Track #" that the tag leaves empty comes from "TRACKNUMBER".
    bool GetField(const wchar_t* name, IVTDllString* out) override;
    bool SetField(const wchar_t* name, const wchar_t* value) override;
    /// The format, then the tag's report.
    bool GetInfoText(IVTDllString* out) override;
    /// A path may name one track of the file as "Song.wv;3". An open file is closed first, and its changed tag
    /// saved; a save that fails there goes unreported. Of an open that fails, the readers already made stay until
    /// `Close`.
    bool Open(const wchar_t* path) override;
    /// False when a changed tag could not be saved; the change is lost, and the file stays as it was.
    bool Close() override;
    /// The host has no use for this slot here; it answers -1.
    int Reserved() override;

private:
    enum class FormatField { Bitrate, Duration, Channels, SampleRate, BitDepth, SupportsTagWriting, Compression };

    bool IsOpen() const { return m_tagHolder.Get() != nullptr; }
    bool IsDsdFile() const;
    /// Nothing when the library cannot tell.
    std::optional<VTString> FormatFieldText(FormatField field) const;
    bool GetTagField(const VTString& field, IVTDllString& out) const;

    VTOwned<IVTReader> m_reader;
    WavpackDecoder m_decoder;
    /// Reads and writes the front cover, the field "Image File".
    std::unique_ptr<ICoverArtFiles> m_coverArt;
    VTPtrHolder<CAPETagHolder> m_tagHolder;
    /// Without the track suffix.
    VTString m_path;
    int32_t m_track = 0;
    bool m_hasTrack = false;
    bool m_correctionOpen = false;
};
