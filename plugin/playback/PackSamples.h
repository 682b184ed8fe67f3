#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The WavPack library delivers one int32 per sample; these turn them into the host's little-endian bytes.

/// Writes the `width` most significant bytes of each sample of `containerWidth` bytes, least significant first.
/// A width of 1 is unsigned 8-bit PCM, so its sign bit is flipped. Returns the bytes written.
size_t PackSamples(std::span<const int32_t> samples, int containerWidth, int width, uint8_t* out);

/// The low byte of each sample, which holds eight DSD bits. Returns the bytes written.
size_t PackDsdBytes(std::span<const int32_t> samples, uint8_t* out);

/// Makes one frame of two frames of DSD bytes: each channel's byte of the first frame and its byte of the second form
/// a 16-bit word, which is scaled by 2^-23 into a little-endian double. An odd last frame is dropped. Returns the bytes
/// written.
size_t PackDsdWordsInDoubles(std::span<const int32_t> samples, int channels, uint8_t* out);
