#pragma once

#include <cstdint>
#include <memory>

#include "foundation/text/VTString.h"
#include "plugin/config/CConfigDialog.h"
#include "plugin/playback/CDecoderCommon.h"
#include "plugin/playback/VTAudioInputBase.h"
#include "plugin/playback/WavpackDecoder.h"

/// What the source hands out: PCM, or native DSD as bytes or as pairs of bytes in doubles.
enum class DsdOutput : int32_t { None = 0, Bytes = 1, WordsInDoubles = 2 };

/// The plug-in's audio input: decodes a WavPack file, with its ".wvc" correction file when the setting asks for one,
/// into little-endian PCM or native DSD, and seeks by time. Options take effect at the next `Open`; a second `Open`
/// drops everything that the first one made.
class InputSource final : public VTAudioInputBase, private CDecoderCommon {
public:
    /// Option 31: 0 asks for PCM, 2 and 4 for DSD words in doubles, any other value for DSD bytes.
    static constexpr int kDsdModePcm = 0;
    static constexpr int kDsdModeWordsInDoubles = 2;
    static constexpr int kDsdModeWordsInDoublesToo = 4;

    explicit InputSource(IVTReaderFactory* factory);
    ~InputSource() override;

    /// Also -1 when memory runs out: no exception reaches the host, which is built with another compiler.
    int Open(const wchar_t* path) override;
    /// The bitrate and the position need an open stream; the output format is there for DSD only.
    int GetInfo(InputInfo code, IVTDllString* out) override;
    /// A seek is refused outside the stream; when the library fails at it, the position stays where it was.
    int SetInfo(InputOption code, const wchar_t* value) override;
    int FillBuffer() override;

private:
    void Close();
    int OpenStream(const wchar_t* path);
    /// The correction reader, when the setting and the path ask for one; false when the factory gives none.
    bool OpenCorrectionReader(const wchar_t* path);
    bool IsDsdFile() const;
    /// Opens the decoder again over the start of the files, with PCM in place of native DSD.
    bool ReopenAsPcm();
    /// Takes the format from the decoder; false when the library reports one that cannot be delivered.
    bool ReadFormat();
    int Seek(const wchar_t* value);
    /// Opens the decoder again and moves it to `frame`; without it the stream has ended.
    void ReopenAt(int64_t frame);
    uint32_t FrameRequest() const;
    /// Packs `frames` frames of the unpack buffer at the fill position and returns the bytes written.
    int PackFrames(uint32_t frames);
    bool ReachedEnd(uint32_t delivered) const;
    VTString OutputFormatText() const;

    WavpackDecoder m_decoder;
    std::unique_ptr<int32_t[]> m_unpackBuffer;
    bool m_correctionOpen = false;
    CConfigDialog m_configuration;
    int32_t m_dsdMode = kDsdModePcm;
    /// The highest DSD bit rate given out natively; 0 is no limit.
    int32_t m_dsdRateLimit = 0;
    DsdOutput m_outputKind = DsdOutput::None;
    /// What the decoder was opened with, for opening it again.
    int m_openFlags = 0;
    /// The bytes given out per sample, and those that the library fills.
    int m_width = 0;
    int m_containerWidth = 0;
    /// The frame that the decoder delivers next.
    int64_t m_nextFrame = 0;
};
