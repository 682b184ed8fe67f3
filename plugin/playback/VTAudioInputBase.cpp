/*
 * Opens a stream for an input and serves decoded bytes out of one buffer. `Open` obtains the
 * reader and allocates the buffer; `Read` then copies from it and calls the virtual `FillBuffer`
 * whenever nothing more may be handed out. The two sides share `m_fill`, `m_readPosition`,
 * `m_reserve` and `m_atEnd`: a subclass appends at `m_fill`, and `Read` advances `m_readPosition`.
 * `SetInfo` has to come before `Open` for the open mode to take effect.
 */
#include "plugin/playback/VTAudioInputBase.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "foundation/text/TextToNumber.h"
#include "foundation/text/VTString.h"

namespace {

constexpr const wchar_t* kUnknownPluginName = L"Unknown input plug-in";
constexpr const wchar_t* kHostQuery24Answer = L"4";
/// With the keep-waiting flag, how long `Read` waits for a first byte.
constexpr std::chrono::milliseconds kReadPatience(100);

void Answer(IVTDllString* out, const VTString& text) {
    out->SetText(text.GetText(), text.GetLength());
}

}  // namespace

int VTAudioInputBase::Open(const wchar_t* path) {
    m_fill = 0;
    m_reader.reset(m_factory->Open(path, /*writable=*/false, m_openMode));
    if (!m_reader) return kFailure;
    m_reader->SetProperty(L"READ_ONLY", L"1");
    // Set at opening time only, so a subclass has to decide `m_supportsIcy` before it calls
    // `Open`.
    m_reader->SetProperty(L"Set Support ICY Metadata", m_supportsIcy ? L"1" : L"");
    if (!m_reader->IsOpen()) return kFailure;
    AllocateOutputBuffer();
    return kSuccess;
}

void VTAudioInputBase::AllocateOutputBuffer() {
    // Allocated once and kept for later opens, so a change to `m_bufferSize` after that does not
    // resize it. The bytes start uninitialized; only those below `m_fill` mean anything.
    if (!m_output) m_output = std::make_unique_for_overwrite<uint8_t[]>(m_bufferSize);
}

// Values the subclass has not set are answered as "-1" with success. An unhandled code fails and
// leaves `out` alone.
int VTAudioInputBase::GetInfo(InputInfo code, IVTDllString* out) {
    switch (code) {
        case InputInfo::Bitrate: Answer(out, VTString::FromInt(m_bitrate)); break;
        case InputInfo::DurationMs: Answer(out, VTString::FromInt64(m_durationMs)); break;
        case InputInfo::PluginName: Answer(out, kUnknownPluginName); break;
        case InputInfo::SampleRate: Answer(out, VTString::FromInt(m_sampleRate)); break;
        case InputInfo::Channels: Answer(out, VTString::FromInt(m_channels)); break;
        case InputInfo::BitsPerSample: Answer(out, VTString::FromInt(m_bitsPerSample)); break;
        case InputInfo::TotalSamples: Answer(out, VTString::FromInt64(m_totalSamples)); break;
        case InputInfo::HostQuery24: Answer(out, kHostQuery24Answer); break;
        case InputInfo::Is32BitInteger: Answer(out, VTString::FromInt(m_is32BitInteger ? 1 : 0)); break;
        case InputInfo::SpareFlag: Answer(out, VTString::FromInt(m_spareFlag ? 1 : 0)); break;
        case InputInfo::HasKnownSize:
            Answer(out, VTString::FromInt(m_reader && m_reader->GetSize() > 0 ? 1 : 0));
            break;
        default: return kFailure;
    }
    return kSuccess;
}

int VTAudioInputBase::SetInfo(InputOption code, const wchar_t* value) {
    if (code != InputOption::OpenMode) return kFailure;
    m_openMode = TextToInt(value);
    return kSuccess;
}

int VTAudioInputBase::Command(InputCommand code) {
    if (code != InputCommand::AbortTransfer || !m_reader || !m_reader->CanAbort()) return kFailure;
    m_reader->Abort();
    return kSuccess;
}

// With 1000 bytes buffered, no reserve and 1500 wanted, the first pass copies 1000, a refill adds,
// say, 4096, and the second pass copies 500, leaving 3596 for the next call.
int VTAudioInputBase::Read(void* buffer, int bytes) {
    if (!m_output) return kFailure;
    const auto start = std::chrono::steady_clock::now();
    auto* out = static_cast<uint8_t*>(buffer);
    int copied = 0;
    while (bytes > copied) {
        // Zero or negative when the unread bytes do not exceed `m_reserve`; then nothing is copied
        // and a refill is tried.
        const int count = std::min(Available(), bytes - copied);
        if (count > 0) {
            std::memcpy(out + copied, m_output.get() + m_readPosition, count);
            m_readPosition += count;
            copied += count;
        }
        if (Available() > 0) continue;

        // Makes room at the end of the buffer for the refill, and has to precede taking `before`,
        // because it changes `m_fill`.
        CompactBuffer();
        if (m_atEnd) break;
        const int before = m_fill;
        // Bytes added by a refill that returns failure are not lost: the loop stops, and the next
        // `Read` hands them out.
        bool goOn = FillBuffer() == kSuccess;
        if (m_fill <= before && !m_keepWaiting) goOn = false;
        if (m_fill == 0 && std::chrono::steady_clock::now() - start > kReadPatience) break;
        if (!goOn) break;
    }
    // A partial count takes precedence over a failure. 0 is returned only at the end of the
    // stream, so that the caller can tell it from a refill that brought nothing.
    if (copied > 0) return copied;
    return m_atEnd ? 0 : kFailure;
}

void VTAudioInputBase::CompactBuffer() {
    // Includes the held-back bytes: with a fill of 1000, a position of 900 and a reserve of 100,
    // those last 100 move to the front. The lower bound turns the initial fill of -1 into 0.
    const int unread = std::max(m_fill - m_readPosition, 0);
    // The source and target ranges may overlap, hence `memmove`.
    if (unread > 0 && m_readPosition > 0) std::memmove(m_output.get(), m_output.get() + m_readPosition, unread);
    m_fill = unread;
    m_readPosition = 0;
}

// The base decodes nothing, so `Read` fails once the buffer is empty unless a subclass overrides
// this.
int VTAudioInputBase::FillBuffer() {
    return kFailure;
}

void VTAudioInputBase::ResetBuffer() {
    m_fill = 0;
    m_readPosition = 0;
    m_atEnd = false;
}
