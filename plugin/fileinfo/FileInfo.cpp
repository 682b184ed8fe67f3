/*
 * Answers the host's questions about one WavPack file, taking format fields from the decoder and
 * all others from the tag holder. Open sets up the reader, an optional correction reader, the
 * decoder and, last, the tag holder, whose presence is what counts as open. The field and text
 * operations test for it before they touch the decoder or the tag. Close saves a changed tag and
 * then takes everything down, and both Open and the destructor go through it.
 */
#include "plugin/fileinfo/FileInfo.h"

#include <wavpack/wavpack.h>

#include <cmath>
#include <optional>
#include <utility>

#include "foundation/system/VTDateTime.h"
#include "foundation/text/TextToNumber.h"
#include "plugin/fileinfo/FormatReport.h"
#include "plugin/fileinfo/SplitTrackSuffix.h"
#include "plugin/playback/TruncateToInt.h"
#include "plugin/tags/CCoverArtFiles.h"

namespace {

/// With the tags, the library refuses a file whose tag stands at its start; DSD stays native, so that its bit rate is
/// known.
constexpr int kOpenFlags = OPEN_TAGS | OPEN_EDIT_TAGS | OPEN_DSD_NATIVE;
// Added to the whole path: "Song.wv" becomes "Song.wvc".
constexpr wchar_t kCorrectionSuffix[] = L"c";
constexpr int kNoTrack = -1;
constexpr double kPerThousand = 1000.0;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kDecimal = 10;
constexpr int kDsdBitrateFactor = 2;
constexpr wchar_t kDsdBitDepth[] = L"1";
constexpr wchar_t kSupportsTagWriting[] = L"1";
/// A "Date" that reads as a number in this range is a year only.
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2200;
/// Where other programs keep the track number.
constexpr wchar_t kOtherTrackKey[] = L"TRACKNUMBER";

void SetText(IVTDllString& out, const VTString& text) {
    out.SetText(text.GetText(), text.GetLength());
}

}  // namespace

// The cover art object is made once and only lent to the tag holders, so it has to outlive each of
// them.
FileInfo::FileInfo(IVTReaderFactory* factory)
    : VTAudioFileInfoBase(factory), m_coverArt(std::make_unique<CCoverArtFiles>()) {}

FileInfo::~FileInfo() {
    Close();
}

bool FileInfo::Open(const wchar_t* path) {
    Close();
    // The files are opened by the path without its suffix; the track number matters only to
    // SetField.
    m_hasTrack = SplitTrackSuffix(VTString(path), m_path, m_track);
    if (!m_factory) return false;
    m_reader.reset(m_factory->Open(m_path.GetText(), /*writable=*/true, IVTReaderFactory::kDefaultMode));
    if (!m_reader || !m_reader->IsOpen()) return false;

    // Looked for beside every file, whatever its type and wherever it lies.
    m_correctionReader.reset(
        m_factory->Open((m_path + kCorrectionSuffix).GetText(), /*writable=*/true, IVTReaderFactory::kDefaultMode));
    // No reader at all is a failure, but one that is not open only means going on without a
    // correction file.
    if (!m_correctionReader) return false;
    m_correctionOpen = m_correctionReader->IsOpen();
    if (!m_correctionOpen) m_correctionReader.reset();

    m_decoder = OpenDecoder(m_reader.get(), kOpenFlags | (m_correctionOpen ? OPEN_WVC : 0));
    if (!m_decoder) return false;
    // Made last, so that IsOpen stays false when an earlier step has failed.
    m_tagHolder.Reset(std::make_unique<CAPETagHolder>(*m_reader, m_coverArt.get()));
    return true;
}

bool FileInfo::Close() {
    // Stays true when there is nothing to save, as on a second call in a row.
    bool saved = true;
    if (m_tagHolder && m_tagHolder->IsModified()) saved = m_tagHolder->GetTag().Save() == APE::Result::Success;
    // The decoder was opened over the reader, so it is released while the reader still exists.
    m_decoder.reset();
    // The holder reads and writes through the reader, so it goes first.
    m_tagHolder.Reset();
    m_reader.reset();
    m_correctionReader.reset();
    m_correctionOpen = false;
    return saved;
}

int FileInfo::Reserved() {
    return -1;
}

bool FileInfo::IsDsdFile() const {
    return (WavpackGetQualifyMode(m_decoder.get()) & QMODE_DSD_AUDIO) != 0;
}

bool FileInfo::GetField(const wchar_t* name, IVTDllString* out) {
    if (!IsOpen() || !out) return false;
    const VTString field(name);
    static constexpr std::pair<const wchar_t*, FormatField> kFormatFields[] = {
        {L"Bitrate", FormatField::Bitrate},         {L"Duration", FormatField::Duration},
        {L"Channels", FormatField::Channels},       {L"Sample Rate", FormatField::SampleRate},
        {L"Bit Depth", FormatField::BitDepth},      {L"Support Tag Writing", FormatField::SupportsTagWriting},
        {L"Compression", FormatField::Compression},
    };
    for (const auto& [formatName, format] : kFormatFields) {
        if (!field.EqualsNoCase(formatName)) continue;
        const std::optional<VTString> text = FormatFieldText(format);
        if (text) SetText(*out, *text);
        // A format name is settled here even when it has no text: the tag is not asked for a field
        // of the same name, and the caller's string is left alone.
        return text.has_value();
    }
    return GetTagField(field, *out);
}

std::optional<VTString> FileInfo::FormatFieldText(FormatField field) const {
    WavpackContext* decoder = m_decoder.get();
    switch (field) {
        case FormatField::Bitrate: {
            // The rate is cut to whole kilobits before the doubling: a DSD file at 2822900 bits
            // per second gives 2822 and then 5644, where doubling first would give 5645.
            const double kilobits = std::trunc(WavpackGetAverageBitrate(decoder, /*count_wvc=*/true) / kPerThousand);
            return VTString::FromInt(TruncateToInt(IsDsdFile() ? kilobits * kDsdBitrateFactor : kilobits));
        }
        case FormatField::Duration: {
            const uint32_t rate = WavpackGetSampleRate(decoder);
            // Without this test the division below would give infinity or NaN, which no integer
            // can hold.
            if (rate == 0) return std::nullopt;
            // 1000000 samples at a rate of 44100 last 22675.7 milliseconds, which are cut to 22675
            // here and to 22 whole seconds below.
            const auto milliseconds =
                static_cast<int64_t>(static_cast<double>(WavpackGetNumSamples64(decoder)) / rate * kPerThousand);
            return VTString::FromInt64(milliseconds / kMillisecondsPerSecond);
        }
        case FormatField::Channels: return VTString::FromInt(WavpackGetNumChannels(decoder));
        // For DSD files the library's native rate is the full one-bit rate, which differs from the
        // rate that the duration divides by, so the two calls are not interchangeable.
        case FormatField::SampleRate: return VTString::FromUInt(WavpackGetNativeSampleRate(decoder), kDecimal);
        case FormatField::BitDepth:
            return IsDsdFile() ? VTString(kDsdBitDepth) : VTString::FromInt(WavpackGetBitsPerSample(decoder));
        case FormatField::SupportsTagWriting: return VTString(kSupportsTagWriting);
        case FormatField::Compression: return CompressionText(WavpackGetMode(decoder), WavpackGetVersion(decoder));
    }
    return std::nullopt;
}

// Expects an open file, which GetField has checked.
bool FileInfo::GetTagField(const VTString& field, IVTDllString& out) const {
    bool found = m_tagHolder->GetField(field.GetText(), out);
    if (found && field.EqualsNoCase(L"Date")) {
        const int year = TextToInt(out.GetText());
        // A number outside the range leaves the tag's own text as the answer.
        if (year >= kFirstYear && year <= kLastYear) {
            VTString dayNumber;
            dayNumber.SetDouble(DayNumberFromYear(year), VTString::kAllDecimals, /*fixed=*/false);
            SetText(out, dayNumber);
        }
    } else if (field.EqualsNoCase(L"Track #") && (!found || ViewOf(out.GetText()).empty())) {
        // This answer replaces the first one, so the result then depends on the other key alone.
        found = m_tagHolder->GetField(kOtherTrackKey, out);
    }
    return found;
}

bool FileInfo::SetField(const wchar_t* name, const wchar_t* value) {
    if (!IsOpen()) return false;
    // The track from the path goes along with every change, or kNoTrack when the path named none.
    // Only the holder is changed here; Close does the saving.
    return m_tagHolder->SetField(name, value, m_hasTrack ? m_track : kNoTrack);
}

bool FileInfo::GetInfoText(IVTDllString* out) {
    if (!IsOpen() || !out) return false;
    WavpackContext* decoder = m_decoder.get();
    VTString text = FormatReport({.mode = WavpackGetMode(decoder),
                                  .version = WavpackGetVersion(decoder),
                                  .ratio = WavpackGetRatio(decoder),
                                  .sampleRate = WavpackGetSampleRate(decoder),
                                  .bitsPerSample = WavpackGetBitsPerSample(decoder),
                                  .channels = WavpackGetNumChannels(decoder)});
    m_tagHolder->AppendTagReport(text);
    SetText(*out, text);
    return true;
}
