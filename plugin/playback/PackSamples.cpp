#include "plugin/playback/PackSamples.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr uint8_t kUnsignedOffset = 0x80;
constexpr int kDsdWordScaleExponent = -23;
constexpr uint32_t kByteMask = 0xFF;

template <int width>
void PackWidth(std::span<const int32_t> samples, int shift, uint8_t* out) {
    for (const int32_t sample : samples) {
        const uint32_t bits = static_cast<uint32_t>(sample) >> shift;
        for (int i = 0; i < width; ++i) *out++ = static_cast<uint8_t>(bits >> (i * CHAR_BIT));
    }
}

void PackUnsignedBytes(std::span<const int32_t> samples, int shift, uint8_t* out) {
    for (const int32_t sample : samples)
        *out++ = static_cast<uint8_t>((static_cast<uint32_t>(sample) >> shift) ^ kUnsignedOffset);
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
