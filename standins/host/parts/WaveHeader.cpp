/*
 * Turns a stream's format into the bytes in front of the samples of a WAV file. `DescribeWave`
 * checks the numbers and picks the layout; the data limit and the header are both worked out from
 * that layout, so they agree on the room the header takes. The header's length depends on the
 * format alone, not on the byte count, so one written for 0 bytes can later be overwritten in
 * place with the final sizes.
 */
#include "standins/host/parts/WaveHeader.h"

#include <array>
#include <limits>
#include <string_view>

namespace {

constexpr int kMaxBits = 32;
constexpr int kFloatBits = 32;
constexpr int kMaxPlainChannels = 2;
constexpr int kMaxPlainBits = 16;

constexpr uint32_t kPlainFormatSize = 16;
/// The plain structure with its size field, which says that nothing follows.
constexpr uint32_t kFloatFormatSize = 18;
constexpr uint32_t kExtensibleFormatSize = 40;
// Counts what follows this field: 2 bytes of significant bits, 4 of channel mask and 16 of GUID.
// The plain 16 bytes, the field's own 2 and these 22 make the 40 above.
constexpr uint16_t kExtensionSize = 22;
/// No speaker is named: the input source does not tell where its channels belong.
constexpr uint32_t kNoChannelMask = 0;

/// The sub-format GUIDs as a file holds them: the wave format tag as the first 32 bits, then this.
constexpr std::array<uint8_t, 12> kSubFormatTail = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                                    0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

constexpr uint32_t kChunkHeaderSize = 8;
constexpr uint32_t kWaveIdSize = 4;

uint32_t FormatChunkSize(const WaveLayout& layout) {
    if (layout.formatTag == kWaveFormatExtensible) return kExtensibleFormatSize;
    return layout.isFloat ? kFloatFormatSize : kPlainFormatSize;
}

/// All that the RIFF size counts but the samples and their pad byte.
uint32_t RiffOverhead(const WaveLayout& layout) {
    // The RIFF tag and size field do not count themselves: 4 + 8 + 16 + 8 = 36 for plain PCM, 38
    // for plain float, 60 for extensible.
    return kWaveIdSize + kChunkHeaderSize + FormatChunkSize(layout) + kChunkHeaderSize;
}

class ByteWriter {
public:
    void Text(std::string_view fourCC) { m_bytes.insert(m_bytes.end(), fourCC.begin(), fourCC.end()); }
    void U16(uint32_t value) { Little(value, 2); }
    void U32(uint32_t value) { Little(value, 4); }
    template <size_t N>
    void Bytes(const std::array<uint8_t, N>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    void Little(uint32_t value, int bytes) {
        // Shifting puts the low byte first whatever the machine's own order. `U16` drops the upper
        // half, so its values must already fit.
        for (int i = 0; i < bytes; ++i) m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    std::vector<uint8_t> m_bytes;
};

}  // namespace

bool DescribeWave(const StreamFormat& format, WaveLayout& layout) {
    if (format.sampleRate <= 0 || format.channels <= 0 || format.channels > std::numeric_limits<uint16_t>::max() ||
        format.bitsPerSample <= 0 || format.bitsPerSample > kMaxBits) {
        return false;
    }
    // Rounds up to whole bytes: 20 bits take 3, so `containerBits` becomes 24.
    const int bytesPerSample = (format.bitsPerSample + 7) / 8;
    const uint64_t blockAlign = static_cast<uint64_t>(bytesPerSample) * static_cast<uint64_t>(format.channels);
    const uint64_t bytesPerSecond = blockAlign * static_cast<uint64_t>(format.sampleRate);
    // The header holds these in 16 and 32 bits. They are computed in 64 bits so that this test
    // sees the true values, and `layout` is still untouched when it fails.
    if (blockAlign > std::numeric_limits<uint16_t>::max() || bytesPerSecond > std::numeric_limits<uint32_t>::max()) {
        return false;
    }

    layout.isFloat = format.bitsPerSample == kFloatBits && !format.is32BitInteger;
    layout.containerBits = static_cast<uint16_t>(8 * bytesPerSample);
    layout.blockAlign = static_cast<uint16_t>(blockAlign);
    layout.bytesPerSecond = static_cast<uint32_t>(bytesPerSecond);
    // Stereo of 16 bits is plain; 12 bits leave part of their 2 bytes unused, and 24 bits exceed
    // the limit, so both become extensible.
    const bool plain = format.channels <= kMaxPlainChannels &&
                       (layout.isFloat || (format.bitsPerSample <= kMaxPlainBits && format.bitsPerSample % 8 == 0));
    layout.formatTag = !plain ? kWaveFormatExtensible : layout.isFloat ? kWaveFormatIeeeFloat : kWaveFormatPcm;
    return true;
}

uint64_t MaxWaveDataBytes(const StreamFormat& format) {
    WaveLayout layout;
    if (!DescribeWave(format, layout)) return 0;
    // Room for the pad byte behind an odd count.
    return std::numeric_limits<uint32_t>::max() - RiffOverhead(layout) - 1;
}

std::vector<uint8_t> MakeWaveHeader(const StreamFormat& format, uint64_t dataBytes) {
    WaveLayout layout;
    DescribeWave(format, layout);
    const uint32_t padding = dataBytes % 2;

    ByteWriter out;
    out.Text("RIFF");
    // The pad byte counts here but not in the data size below: 5 bytes of plain PCM give 36 + 5 +
    // 1 = 42 here and 5 there.
    out.U32(RiffOverhead(layout) + static_cast<uint32_t>(dataBytes) + padding);
    out.Text("WAVE");
    out.Text("fmt ");
    out.U32(FormatChunkSize(layout));
    out.U16(layout.formatTag);
    out.U16(static_cast<uint32_t>(format.channels));
    out.U32(static_cast<uint32_t>(format.sampleRate));
    out.U32(layout.bytesPerSecond);
    out.U16(layout.blockAlign);
    out.U16(layout.containerBits);
    if (layout.formatTag == kWaveFormatExtensible) {
        out.U16(kExtensionSize);
        out.U16(static_cast<uint32_t>(format.bitsPerSample));
        out.U32(kNoChannelMask);
        out.U32(layout.isFloat ? kWaveFormatIeeeFloat : kWaveFormatPcm);
        out.Bytes(kSubFormatTail);
    } else if (layout.isFloat) {
        out.U16(0);
    }
    out.Text("data");
    out.U32(static_cast<uint32_t>(dataBytes));
    return out.Take();
}
