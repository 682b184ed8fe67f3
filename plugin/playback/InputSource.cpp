#include "plugin/playback/InputSource.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <new>
#include <optional>
#include <span>

#include "foundation/files/Paths.h"
#include "foundation/files/VTFileName.h"
#include "foundation/text/TextToNumber.h"
#include "plugin/playback/PackSamples.h"
#include "plugin/playback/TruncateToInt.h"
#include "plugin/playback/VTAudioFormat.h"

namespace {

constexpr const wchar_t* kPluginName = L"WavPack input plug-in";
constexpr const wchar_t* kFileTypeFilter = L"WV;WavPack (*.wv)";
constexpr const wchar_t* kCorrectionFileType = L"wv";
constexpr const wchar_t* kCorrectionSuffix = L"c";
constexpr int kReaderConfiguration = 0;
constexpr int kMaxWidth = 4;
constexpr int kBitsPerDsdSample = 1;
constexpr int kDsdBitsPerByte = 8;
constexpr double kPerThousand = 1000.0;
/// Room per frame in the output buffer, as a shift of the room per channel.
constexpr int kPcmRoomShift = 2;
constexpr int kDsdRoomShift = 3;
constexpr uint32_t kEvenMask = ~1U;

void Answer(IVTDllString* out, const VTString& text) {
    out->SetText(text.GetText(), text.GetLength());
}

/// A time in milliseconds, or nothing when the text does not begin with a finite number.
std::optional<double> ParseMilliseconds(const wchar_t* text) {
    if (!text) return std::nullopt;
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    if (end == text || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

InputSource::InputSource(IVTReaderFactory* factory) : VTAudioInputBase(factory) {}

InputSource::~InputSource() {
    // The decoder goes first: it holds the readers' callbacks.
    m_decoder.reset();
}

void InputSource::Close() {
    m_decoder.reset();
    m_correctionReader.reset();
    m_reader.reset();
    m_correctionOpen = false;
    m_outputKind = DsdOutput::None;
    m_bitrate = m_sampleRate = m_bitsPerSample = m_channels = kUnknown;
    m_is32BitInteger = 0;
    m_totalSamples = m_durationMs = kUnknown;
    m_nextFrame = 0;
    ResetBuffer();
    // Made again behind the next decoder; see OpenStream.
    m_unpackBuffer.reset();
    m_output.reset();
}

int InputSource::Open(const wchar_t* path) {
    try {
        return OpenStream(path);
    } catch (const std::bad_alloc&) {
        Close();
        return kFailure;
    }
}

int InputSource::OpenStream(const wchar_t* path) {
    Close();
    m_reader.reset(m_factory->Open(path, /*writable=*/false, m_openMode));
    if (!m_reader) return kFailure;
    m_reader->Configure(kReaderConfiguration);
    if (!m_reader->IsOpen()) return kFailure;

    const bool wantsNative = m_dsdMode != kDsdModePcm;
    m_openFlags = wantsNative ? OPEN_DSD_NATIVE : OPEN_DSD_AS_PCM;
    if (m_configuration.UsesCorrectionFiles() && !OpenCorrectionReader(path)) return kFailure;
    if (m_correctionOpen) m_openFlags |= OPEN_WVC;

    m_decoder = OpenDecoder(m_reader.get(), m_openFlags);
    if (!m_decoder) return kFailure;
    // The library allocates a buffer for each block that it reads and frees it at the next. Made behind its first
    // one, our buffers keep those blocks off the top of the heap, whose free end the heap hands back: every block
    // would then fault its pages in again, which cost 3 to 5 % on 24-bit stereo at 96 kHz.
    AllocateOutputBuffer();
    m_unpackBuffer = std::make_unique_for_overwrite<int32_t[]>(m_bufferSize / sizeof(int32_t));

    if (wantsNative && IsDsdFile()) {
        const int64_t bitRate = int64_t{WavpackGetSampleRate(m_decoder.get())} * kDsdBitsPerByte;
        if (m_dsdRateLimit != 0 && bitRate > m_dsdRateLimit) {
            if (!ReopenAsPcm()) return kFailure;
        } else {
            const bool inDoubles = m_dsdMode == kDsdModeWordsInDoubles || m_dsdMode == kDsdModeWordsInDoublesToo;
            m_outputKind = inDoubles ? DsdOutput::WordsInDoubles : DsdOutput::Bytes;
        }
    }
    // A stream with more channels than a refill has room for could never be delivered.
    if (!ReadFormat() || FrameRequest() == 0) {
        m_decoder.reset();
        return kFailure;
    }
    return kSuccess;
}

bool InputSource::OpenCorrectionReader(const wchar_t* path) {
    VTFileName name = VTFileName::Parsed(path);
    // The type is compared as it is written: "Song.WV" has no correction file looked for.
    name.lowerCaseExtension = false;
    if (!IsLocalFile(name.name.GetText()) || !(name.GetFileType() == kCorrectionFileType)) return true;
    m_correctionReader.reset(
        m_factory->Open((VTString(path) + kCorrectionSuffix).GetText(), /*writable=*/false, m_openMode));
    if (!m_correctionReader) return false;
    m_correctionOpen = m_correctionReader->IsOpen();
    if (!m_correctionOpen) m_correctionReader.reset();
    return true;
}

bool InputSource::IsDsdFile() const {
    return (WavpackGetQualifyMode(m_decoder.get()) & QMODE_DSD_AUDIO) != 0;
}

bool InputSource::ReopenAsPcm() {
    m_decoder.reset();
    m_reader->Seek(0, SeekOrigin::Start);
    if (m_correctionReader) m_correctionReader->Seek(0, SeekOrigin::Start);
    m_openFlags = (m_openFlags & ~OPEN_DSD_NATIVE) | OPEN_DSD_AS_PCM;
    m_decoder = OpenDecoder(m_reader.get(), m_openFlags);
    return m_decoder != nullptr;
}

bool InputSource::ReadFormat() {
    WavpackContext* decoder = m_decoder.get();
    m_sampleRate = static_cast<int32_t>(WavpackGetSampleRate(decoder));
    m_channels = WavpackGetNumChannels(decoder);
    m_bitsPerSample = WavpackGetBitsPerSample(decoder);
    if (m_outputKind == DsdOutput::None) {
        m_width = (m_bitsPerSample + CHAR_BIT - 1) / CHAR_BIT;
        m_containerWidth = WavpackGetBytesPerSample(decoder);
    } else {
        m_bitsPerSample = kBitsPerDsdSample;
        m_width = m_containerWidth = 1;
    }
    m_bitrate = TruncateToInt(WavpackGetAverageBitrate(decoder, m_correctionOpen) / kPerThousand);
    m_is32BitInteger = !(WavpackGetMode(decoder) & MODE_FLOAT) && m_bitsPerSample >= kMaxWidth * CHAR_BIT;
    m_totalSamples = WavpackGetNumSamples64(decoder);
    m_durationMs =
        m_sampleRate != 0 ? static_cast<int64_t>(static_cast<double>(m_totalSamples) / m_sampleRate * kPerThousand) : 0;
    return m_channels > 0 && m_width >= 1 && m_containerWidth >= m_width && m_containerWidth <= kMaxWidth;
}

int InputSource::GetInfo(InputInfo code, IVTDllString* out) {
    switch (code) {
        case InputInfo::Bitrate:
            if (!m_decoder) return kFailure;
            Answer(out, VTString::FromInt(TruncateToInt(WavpackGetInstantBitrate(m_decoder.get()) / kPerThousand)));
            return kSuccess;
        case InputInfo::PluginName: Answer(out, kPluginName); return kSuccess;
        case InputInfo::PositionMs:
            if (!m_decoder) return kFailure;
            Answer(out, VTString::FromInt(
                            TruncateToInt(WavpackGetProgress(m_decoder.get()) * static_cast<double>(m_durationMs))));
            return kSuccess;
        case InputInfo::FileTypeFilter: Answer(out, kFileTypeFilter); return kSuccess;
        case InputInfo::HostQuery16: return kSuccess;
        case InputInfo::OutputFormat:
            if (m_outputKind == DsdOutput::None) break;
            Answer(out, OutputFormatText());
            return kSuccess;
        default: break;
    }
    return VTAudioInputBase::GetInfo(code, out);
}

VTString InputSource::OutputFormatText() const {
    VTAudioFormat format;
    format.formatTag = VTAudioFormat::kExtensibleTag;
    format.channels = static_cast<uint16_t>(m_channels);
    format.extensionSize = VTAudioFormat::kExtensionSize;
    format.channelMask = 0;
    format.SetChannelLayout();
    const auto rate = static_cast<uint32_t>(m_sampleRate);
    if (m_outputKind == DsdOutput::Bytes) {
        format.samplesPerSecond = rate;
        format.bitsPerSample = format.validBitsPerSample = CHAR_BIT;
        format.blockAlign = format.channels;
        format.averageBytesPerSecond = format.channels * rate;
        format.SetSubformat(AudioSubformat::kDsdBytes);
        format.flags = (format.flags & ~VTAudioFormat::kDsdClearedFlags) | VTAudioFormat::kIntegerSamples;
    } else {
        format.samplesPerSecond = rate / 2;
        format.bitsPerSample = format.validBitsPerSample = sizeof(double) * CHAR_BIT;
        format.blockAlign = static_cast<uint16_t>(format.channels * sizeof(double));
        format.averageBytesPerSecond = uint32_t{format.blockAlign} * CHAR_BIT * (rate / 2) / CHAR_BIT;
        format.SetSubformat(AudioSubformat::kDsdWordsInDoubles);
        format.flags &= ~(VTAudioFormat::kDsdClearedFlags | VTAudioFormat::kIntegerSamples);
    }
    return format.ToBase64();
}

int InputSource::SetInfo(InputOption code, const wchar_t* value) {
    switch (code) {
        case InputOption::PositionMs: return Seek(value);
        // The host hears of a failure although the mode is kept.
        case InputOption::DsdMode: m_dsdMode = TextToInt(value); return kFailure;
        case InputOption::DsdRateLimit: m_dsdRateLimit = TextToInt(value); return kFailure;
        case InputOption::OpenMode: m_openMode = TextToInt(value); return kSuccess;
    }
    return kFailure;
}

int InputSource::Seek(const wchar_t* value) {
    const std::optional<double> ms = ParseMilliseconds(value);
    if (!m_decoder || m_durationMs <= 0 || !ms) return kFailure;
    // Checked before it becomes an integer, which a huge time would not fit.
    const double position = *ms / static_cast<double>(m_durationMs) * static_cast<double>(m_totalSamples);
    if (!(position >= 0 && position < static_cast<double>(m_totalSamples))) return kFailure;
    const auto frame = static_cast<int64_t>(position);
    if (!WavpackSeekSample64(m_decoder.get(), frame)) {
        // The library leaves a decoder that failed to seek unusable.
        ReopenAt(m_nextFrame);
        return kFailure;
    }
    ResetBuffer();
    m_nextFrame = frame;
    return kSuccess;
}

void InputSource::ReopenAt(int64_t frame) {
    m_decoder.reset();
    m_reader->Seek(0, SeekOrigin::Start);
    if (m_correctionReader) m_correctionReader->Seek(0, SeekOrigin::Start);
    m_decoder = OpenDecoder(m_reader.get(), m_openFlags);
    if (m_decoder && (frame == 0 || WavpackSeekSample64(m_decoder.get(), frame))) return;
    m_decoder.reset();
    m_atEnd = true;
}

uint32_t InputSource::FrameRequest() const {
    const auto room = static_cast<uint32_t>(m_bufferSize - m_fill) / static_cast<uint32_t>(m_channels);
    if (m_outputKind == DsdOutput::None) return room >> kPcmRoomShift;
    const uint32_t request = room >> kDsdRoomShift;
    // Pairs of frames make one; only the stream's own last frame may be left without a partner.
    return m_outputKind == DsdOutput::WordsInDoubles ? request & kEvenMask : request;
}

int InputSource::FillBuffer() {
    if (m_atEnd) return kSuccess;
    if (!m_decoder) return kFailure;
    const uint32_t frames = WavpackUnpackSamples(m_decoder.get(), m_unpackBuffer.get(), FrameRequest());
    m_fill += PackFrames(frames);
    m_nextFrame += frames;
    if (ReachedEnd(frames)) m_atEnd = true;
    return kSuccess;
}

int InputSource::PackFrames(uint32_t frames) {
    const std::span<const int32_t> samples(m_unpackBuffer.get(), size_t{frames} * m_channels);
    uint8_t* out = m_output.get() + m_fill;
    switch (m_outputKind) {
        case DsdOutput::None: return static_cast<int>(PackSamples(samples, m_containerWidth, m_width, out));
        case DsdOutput::Bytes: return static_cast<int>(PackDsdBytes(samples, out));
        case DsdOutput::WordsInDoubles: return static_cast<int>(PackDsdWordsInDoubles(samples, m_channels, out));
    }
    return 0;
}

/// The library reads a whole block ahead, so the reader reaches its size while samples remain; and behind a large
/// tag it never does. So the count of samples decides, and the reader's size only when the library has no more.
bool InputSource::ReachedEnd(uint32_t delivered) const {
    if (m_totalSamples >= 0 && m_nextFrame >= m_totalSamples) return true;
    if (delivered != 0) return false;
    const int64_t size = m_reader->GetSize();
    return size >= 0 && m_reader->GetPosition() >= size;
}
