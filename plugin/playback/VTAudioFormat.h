#pragma once

#include "foundation/Win32.h"

#include <cstddef>
#include <cstdint>

#include "foundation/text/VTString.h"

/// One speaker of a `VTAudioFormat`, in the host's numbering.
struct VTSpeakerEntry {
    static constexpr int32_t kNone = 0;
    /// The speaker whose entry carries `kLowFrequencyLevel`.
    static constexpr int32_t kLowFrequency = 5;
    static constexpr float kLowFrequencyLevel = 10.0F;

    int32_t speaker;
    uint8_t present;
    uint8_t padding[3];
    float level;
    uint8_t reserved[32];
};

/// An output sample format that an input hands to the host: Windows' extensible wave format, followed by a speaker
/// layout and a flags word. The record travels byte for byte, so its layout is a wire format; the host receives it
/// as Base64 text.
struct VTAudioFormat {
    static constexpr int kSpeakerEntries = 64;
    static constexpr uint16_t kExtensibleTag = 0xFFFE;
    static constexpr uint16_t kExtensionSize = 22;
    /// Flags: the samples are integers. Bits 3 and 4 are the host's, and cleared for DSD.
    static constexpr uint32_t kIntegerSamples = 1U << 2;
    static constexpr uint32_t kDsdClearedFlags = 1U << 3 | 1U << 4;

    /// Two channels of 16-bit PCM at 44.1 kHz.
    VTAudioFormat();

    /// Zeroes every speaker entry and fills those of `channels`, which the caller sets first.
    void SetChannelLayout();

    /// Stores the subformat; a null, PCM or float one becomes PCM or float by the integer flag.
    void SetSubformat(const GUID& guid);

    /// The plain wave format tag that stands for the subformat.
    uint16_t FormatTagForSubformat() const;

    /// All the record's bytes.
    VTString ToBase64() const;

    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extensionSize;
    uint16_t validBitsPerSample;
    uint32_t channelMask;
    GUID subformat;
    VTSpeakerEntry speakers[kSpeakerEntries];
    uint32_t flags;
};

static_assert(sizeof(VTSpeakerEntry) == 44);
static_assert(offsetof(VTSpeakerEntry, present) == 4 && offsetof(VTSpeakerEntry, level) == 8);
static_assert(offsetof(VTSpeakerEntry, reserved) == 12);
static_assert(sizeof(VTAudioFormat) == 2860);
static_assert(offsetof(VTAudioFormat, channels) == 2 && offsetof(VTAudioFormat, samplesPerSecond) == 4);
static_assert(offsetof(VTAudioFormat, averageBytesPerSecond) == 8 && offsetof(VTAudioFormat, blockAlign) == 12);
static_assert(offsetof(VTAudioFormat, bitsPerSample) == 14 && offsetof(VTAudioFormat, extensionSize) == 16);
static_assert(offsetof(VTAudioFormat, validBitsPerSample) == 18 && offsetof(VTAudioFormat, channelMask) == 20);
static_assert(offsetof(VTAudioFormat, subformat) == 24 && offsetof(VTAudioFormat, speakers) == 40);
static_assert(offsetof(VTAudioFormat, flags) == 2856);

/// Subformats of the wave formats that the system names.
namespace AudioSubformat {
inline constexpr GUID kPcm = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
inline constexpr GUID kFloat = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
inline constexpr GUID kDolbyAc3Spdif = {0x00000092, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
inline constexpr GUID kMuLaw = {0x00000007, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
inline constexpr GUID kMpeg = {0x00000050, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
/// The host's two forms of native DSD: bytes, and two bytes of each channel scaled into a double.
inline constexpr GUID kDsdBytes = {0xB3B3761C, 0x48C9, 0x46AE, {0xB8, 0x63, 0x67, 0x6D, 0xF6, 0x06, 0x1D, 0xB5}};
inline constexpr GUID kDsdWordsInDoubles = {
    0x759FB349, 0xE701, 0x4AFB, {0x92, 0x76, 0xA2, 0xDD, 0xD8, 0x75, 0x35, 0xD5}};
}  // namespace AudioSubformat
