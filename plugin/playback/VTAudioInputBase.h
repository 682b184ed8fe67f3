#pragma once

#include <cstdint>
#include <memory>

#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/contracts/IVTReader.h"

/// The general part of an input: it opens the stream through the host's reader factory, answers what stored format
/// values can answer, and hands out bytes from an output buffer that a subclass fills.
class VTAudioInputBase : public VTDeletable<IVTAudioInput> {
public:
    static constexpr int kBufferBytes = 65536;

    explicit VTAudioInputBase(IVTReaderFactory* factory) : m_factory(factory) {}

    /// Opens the reader read-only and makes the output buffer.
    int Open(const wchar_t* path) override;
    int GetInfo(InputInfo code, IVTDllString* out) override;
    /// Takes the open mode; other options are a subclass's.
    int SetInfo(InputOption code, const wchar_t* value) override;
    int Command(InputCommand code) override;
    /// Stops at the first refill that adds nothing, unless the keep-waiting flag is on; then after 100 ms without a
    /// byte. -1 also when there is no output buffer.
    int Read(void* buffer, int bytes) override;

    /// Appends decoded bytes at the fill position and advances the fill; anything but 0 stops `Read`.
    virtual int FillBuffer();
    /// Drops the buffered bytes and clears the end flag, after the stream has been moved.
    virtual void ResetBuffer();

protected:
    static constexpr int kUnknown = -1;

    /// The bytes that `Read` may hand out now.
    int Available() const { return m_fill - m_readPosition - m_reserve; }
    /// Moves the unread bytes to the start of the buffer.
    void CompactBuffer();
    void AllocateOutputBuffer();

    IVTReaderFactory* m_factory;
    VTOwned<IVTReader> m_reader;
    std::unique_ptr<uint8_t[]> m_output;
    int32_t m_fill = kUnknown;
    int32_t m_bufferSize = kBufferBytes;
    /// Bytes at the end of the fill that `Read` holds back.
    int32_t m_reserve = 0;
    /// In kbps.
    int32_t m_bitrate = kUnknown;
    int32_t m_sampleRate = kUnknown;
    int32_t m_bitsPerSample = kUnknown;
    int32_t m_channels = kUnknown;
    int32_t m_is32BitInteger = 0;
    bool m_supportsIcy = false;
    /// Per channel.
    int64_t m_totalSamples = kUnknown;
    int64_t m_durationMs = kUnknown;
    /// The subclass has delivered the last bytes.
    bool m_atEnd = false;
    /// `Read` goes on when a refill brings nothing.
    bool m_keepWaiting = false;
    bool m_spareFlag = false;
    int32_t m_openMode = IVTReaderFactory::kDefaultMode;
    int32_t m_readPosition = 0;
};
