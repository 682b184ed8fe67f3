#pragma once

#include <cstdint>
#include <vector>

/// What an input source reports of its PCM output.
struct StreamFormat {
    int sampleRate = 0;
    int channels = 0;
    /// The significant bits; each sample fills whole bytes, least significant first.
    int bitsPerSample = 0;
    /// Of 32 bits, only integers are marked as such: the others are floats.
    bool is32BitInteger = false;
};

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatIeeeFloat = 3;
inline constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

/// How a WAV file holds a stream: the plain tags for mono and stereo of 8 or 16 bits and for float, the extensible
/// one for more channels, more bits, or bits that do not fill their bytes.
struct WaveLayout {
    uint16_t formatTag = 0;
    bool isFloat = false;
    uint16_t containerBits = 0;
    uint16_t blockAlign = 0;
    uint32_t bytesPerSecond = 0;
};

/// False when the numbers make no stream that a WAV file can describe.
bool DescribeWave(const StreamFormat& format, WaveLayout& layout);

/// The most sample bytes that the 32-bit sizes of a WAV file can count.
uint64_t MaxWaveDataBytes(const StreamFormat& format);

/// Everything in front of the samples, for `dataBytes` of them; an odd count is followed by one pad byte.
/// The format must pass `DescribeWave` and the count `MaxWaveDataBytes`.
std::vector<uint8_t> MakeWaveHeader(const StreamFormat& format, uint64_t dataBytes);
