#include "plugin/playback/PackSamples.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

constexpr uint8_t kUnsignedOffset = 0x80;
constexpr int kDsdWordScaleExponent = -23;
constexpr uint32_t kByteMask = 0xFF;
constexpr uint32_t kLow24 = 0xFFFFFF;

/// One little-endian store of the low `width` bytes of each sample, after the shift.
template <int width>
void PackWidth(std::span<const int32_t> samples, int shift, uint8_t* out) {
    using Unit = std::conditional_t<width == 2, uint16_t, uint32_t>;
    for (const int32_t sample : samples) {
        const auto unit = static_cast<Unit>(static_cast<uint32_t>(sample) >> shift);
        std::memcpy(out, &unit, width);
        out += width;
    }
}

/// Three bytes of each sample: four samples make three 32-bit stores.
template <>
void PackWidth<3>(std::span<const int32_t> samples, int shift, uint8_t* out) {
    constexpr size_t kGroup = 4;
    constexpr int kGroupBytes = 12;
    const size_t grouped = samples.size() / kGroup * kGroup;
    const int32_t* sample = samples.data();
    for (size_t i = 0; i < grouped; i += kGroup, sample += kGroup, out += kGroupBytes) {
        const uint32_t a = static_cast<uint32_t>(sample[0]) >> shift & kLow24;
        const uint32_t b = static_cast<uint32_t>(sample[1]) >> shift & kLow24;
        const uint32_t c = static_cast<uint32_t>(sample[2]) >> shift & kLow24;
        const uint32_t d = static_cast<uint32_t>(sample[3]) >> shift & kLow24;
        const uint32_t words[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
        std::memcpy(out, words, sizeof words);
    }
    for (size_t i = grouped; i < samples.size(); ++i, ++sample) {
        const uint32_t bits = static_cast<uint32_t>(*sample) >> shift;
        for (int byte = 0; byte < 3; ++byte) *out++ = static_cast<uint8_t>(bits >> (byte * CHAR_BIT));
    }
}

void PackUnsignedBytes(std::span<const int32_t> samples, int shift, uint8_t* out) {
    for (const int32_t sample : samples) {
        *out++ = static_cast<uint8_t>((static_cast<uint32_t>(sample) >> shift) ^ kUnsignedOffset);
    }
}

}  // namespace

size_t PackSamples(std::span<const int32_t> samples, int containerWidth, int width, uint8_t* out) {
    const int shift = (containerWidth - width) * CHAR_BIT;
    switch (width) {
        case 1: PackUnsignedBytes(samples, shift, out); break;
        case 2: PackWidth<2>(samples, shift, out); break;
        case 3: PackWidth<3>(samples, shift, out); break;
        case 4: PackWidth<4>(samples, shift, out); break;
        default: return 0;
    }
    return samples.size() * width;
}

size_t PackDsdBytes(std::span<const int32_t> samples, uint8_t* out) {
    for (const int32_t sample : samples) *out++ = static_cast<uint8_t>(sample);
    return samples.size();
}

size_t PackDsdWordsInDoubles(std::span<const int32_t> samples, int channels, uint8_t* out) {
    if (channels <= 0) return 0;
    const size_t pairs = samples.size() / channels / 2;
    const double scale = std::ldexp(1.0, kDsdWordScaleExponent);
    const int32_t* frame = samples.data();
    for (size_t pair = 0; pair < pairs; ++pair, frame += 2 * channels) {
        for (int channel = 0; channel < channels; ++channel) {
            const uint32_t high = static_cast<uint32_t>(frame[channel]) & kByteMask;
            const uint32_t low = static_cast<uint32_t>(frame[channels + channel]) & kByteMask;
            const double word = static_cast<double>(high << CHAR_BIT | low) * scale;
            std::memcpy(out, &word, sizeof word);
            out += sizeof word;
        }
    }
    return pairs * channels * sizeof(double);
}
