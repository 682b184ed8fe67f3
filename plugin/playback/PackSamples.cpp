#include "plugin/playback/PackSamples.h"

#include <immintrin.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "foundation/system/CPUFeatures.h"

namespace {

constexpr uint8_t kUnsignedOffset = 0x80;
constexpr int kDsdWordScaleExponent = -23;
constexpr uint32_t kByteMask = 0xFF;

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

/// Writes the samples from `sample` on byte by byte.
void PackThreeBytesTail(const int32_t* sample, const int32_t* end, int shift, uint8_t* out) {
    for (; sample < end; ++sample) {
        const uint32_t bits = static_cast<uint32_t>(*sample) >> shift;
        for (int byte = 0; byte < 3; ++byte) *out++ = static_cast<uint8_t>(bits >> (byte * CHAR_BIT));
    }
}

constexpr int kVectorBytes = 16;
/// Four samples in three bytes each; four quarters make three full vectors.
constexpr size_t kQuarter = 4;
constexpr int kQuarterBytes = 12;
constexpr size_t kGroup = 4 * kQuarter;
constexpr int kGroupBytes = 4 * kQuarterBytes;

/// The twelve bytes of four samples, in the low bytes.
[[gnu::target("ssse3")]] __m128i PackQuarter(const int32_t* samples, __m128i order) {
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples)), order);
}

/// Vector `index` of a group: the end of quarter `index` and the start of the next one.
template <int index>
[[gnu::target("ssse3")]] __m128i JoinQuarters(__m128i quarter, __m128i next) {
    // The bytes of `quarter` that the vector before has taken.
    constexpr int kUsed = index * (kVectorBytes - kQuarterBytes);
    return _mm_or_si128(_mm_srli_si128(quarter, kUsed), _mm_slli_si128(next, kQuarterBytes - kUsed));
}

/// A byte shuffle makes the twelve bytes of each four samples, and sixteen samples are stored as three whole vectors,
/// so nothing lands past the end. The last fifteen samples at most are left to the tail.
[[gnu::target("ssse3")]] void PackThreeBytesShuffled(std::span<const int32_t> samples, int shift, uint8_t* out) {
    constexpr char kNone = -1;
    const __m128i lowBytes = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, kNone, kNone, kNone, kNone);
    const __m128i highBytes = _mm_setr_epi8(1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, kNone, kNone, kNone, kNone);
    // Three bytes of a container of four are its top three; of three, all of them.
    const __m128i order = shift == 0 ? lowBytes : highBytes;
    const int32_t* sample = samples.data();
    const int32_t* const end = sample + samples.size();
    for (; end - sample >= static_cast<ptrdiff_t>(kGroup); sample += kGroup, out += kGroupBytes) {
        const __m128i first = PackQuarter(sample, order);
        const __m128i second = PackQuarter(sample + kQuarter, order);
        const __m128i third = PackQuarter(sample + 2 * kQuarter, order);
        const __m128i fourth = PackQuarter(sample + 3 * kQuarter, order);
        auto* const vectors = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(vectors, JoinQuarters<0>(first, second));
        _mm_storeu_si128(vectors + 1, JoinQuarters<1>(second, third));
        _mm_storeu_si128(vectors + 2, JoinQuarters<2>(third, fourth));
    }
    PackThreeBytesTail(sample, end, shift, out);
}

/// Three bytes of each sample, with the byte shuffle where the processor has it.
template <>
void PackWidth<3>(std::span<const int32_t> samples, int shift, uint8_t* out) {
    constexpr int kShiftOfTopBytes = CHAR_BIT;
    static const bool shuffles = (GetCPUFeatures() & kCpuSsse3) != 0;
    if (shuffles && (shift == 0 || shift == kShiftOfTopBytes)) {
        PackThreeBytesShuffled(samples, shift, out);
    } else {
        PackThreeBytesTail(samples.data(), samples.data() + samples.size(), shift, out);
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
    // Sixteen samples a step: the mask leaves each its low byte, which the two saturating narrowings then carry
    // unchanged. The compiler's own vectorising of the plain loop took several times as long.
    constexpr size_t kStep = 16;
    const __m128i lowByte = _mm_set1_epi32(static_cast<int>(kByteMask));
    const int32_t* sample = samples.data();
    const int32_t* const end = sample + samples.size();
    for (; end - sample >= static_cast<ptrdiff_t>(kStep); sample += kStep, out += kStep) {
        const auto* const vectors = reinterpret_cast<const __m128i*>(sample);
        const __m128i first = _mm_and_si128(_mm_loadu_si128(vectors), lowByte);
        const __m128i second = _mm_and_si128(_mm_loadu_si128(vectors + 1), lowByte);
        const __m128i third = _mm_and_si128(_mm_loadu_si128(vectors + 2), lowByte);
        const __m128i fourth = _mm_and_si128(_mm_loadu_si128(vectors + 3), lowByte);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_packs_epi32(third, fourth));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    }
    for (; sample < end; ++sample) *out++ = static_cast<uint8_t>(*sample);
    return samples.size();
}

size_t PackDsdWordsInDoubles(std::span<const int32_t> samples, int channels, uint8_t* out) {
    if (channels <= 0) return 0;
    const size_t pairs = samples.size() / channels / 2;
    const double scale = std::ldexp(1.0, kDsdWordScaleExponent);
    const int32_t* frame = samples.data();
    const ptrdiff_t pairStep = 2 * static_cast<ptrdiff_t>(channels);
    for (size_t pair = 0; pair < pairs; ++pair, frame += pairStep) {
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
