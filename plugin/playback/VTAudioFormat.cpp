/*
 * Builds the fixed-size record that describes an output format and encodes it as text. The
 * constructor sets the plain fields, then derives the speaker table from `channels`, the subformat
 * from `flags`, and the format tag from the subformat. Nothing is recomputed when the record is
 * encoded, so code that changes one of these inputs later has to call the matching method again
 * before `ToBase64`.
 */
#include "plugin/playback/VTAudioFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <span>

namespace {

constexpr uint16_t kPcmTag = 1;
constexpr uint16_t kFloatTag = 3;
constexpr uint16_t kDefaultChannels = 2;
constexpr uint32_t kDefaultRate = 44100;
constexpr uint16_t kDefaultBits = 16;
// 2 channels * 16 bits / 8 = 4 bytes per frame, which makes the default byte rate 44100 * 4 =
// 176400.
constexpr uint16_t kDefaultBlockAlign = kDefaultChannels * kDefaultBits / 8;

/// The layouts that are listed speaker by speaker, by channel count.
struct ListedLayout {
    int channels;
    std::initializer_list<int32_t> speakers;
};
// Entries are filled in list order, so the order matters as much as the numbers: with 8 channels,
// speakers 8 and 9 come before 6 and 7.
const ListedLayout kListedLayouts[] = {
    {1, {1}},
    {2, {2, 3}},
    {3, {2, 3, 4}},
    {4, {2, 3, 6, 7}},
    {5, {2, 3, 4, 6, 7}},
    {6, {2, 3, 4, 5, 6, 7}},
    {7, {2, 3, 4, 5, 6, 7, 10}},
    {8, {2, 3, 4, 5, 8, 9, 6, 7}},
    {10, {2, 3, 4, 5, 6, 7, 54, 55, 56, 57}},
    {12, {2, 3, 4, 5, 8, 9, 6, 7, 54, 55, 56, 57}},
    {14, {2, 3, 4, 5, 8, 9, 6, 7, 60, 61, 54, 55, 56, 57}},
    {16, {2, 3, 4, 5, 8, 9, 6, 7, 60, 61, 54, 55, 58, 59, 56, 57}},
};
/// From 17 channels on, the 16-channel list continues with numbered speakers up to 32, and then unnamed ones.
constexpr int kLastListedCount = 16;
constexpr int kLastNumberedCount = 32;
constexpr int32_t kNumberedSpeakerOffset = 5;

// Null for a count that has no list: 0, 9, 11, 13 and 15.
const ListedLayout* FindListedLayout(int channels) {
    const auto found = std::ranges::find(kListedLayouts, channels, &ListedLayout::channels);
    return found == std::end(kListedLayouts) ? nullptr : found;
}

struct SubformatTag {
    const GUID& subformat;
    uint16_t tag;
};
const SubformatTag kSubformatTags[] = {
    {AudioSubformat::kFloat, kFloatTag},
    {AudioSubformat::kDolbyAc3Spdif, 0x92},
    {AudioSubformat::kMuLaw, 7},
    {AudioSubformat::kMpeg, 0x50},
};

}  // namespace

VTAudioFormat::VTAudioFormat()
    : formatTag(kPcmTag),
      channels(kDefaultChannels),
      samplesPerSecond(kDefaultRate),
      averageBytesPerSecond(kDefaultRate * kDefaultBlockAlign),
      blockAlign(kDefaultBlockAlign),
      bitsPerSample(kDefaultBits),
      extensionSize(0),
      validBitsPerSample(kDefaultBits),
      channelMask(0),
      subformat{},
      speakers{},
      flags(kIntegerSamples) {
    // The calls depend on the initializers above: the layout reads `channels` and the subformat
    // reads `flags`. The null GUID with the integer flag becomes PCM, so the tag comes out as 1
    // again.
    SetChannelLayout();
    SetSubformat(GUID{});
    formatTag = FormatTagForSubformat();
}

void VTAudioFormat::SetChannelLayout() {
    // Clears the padding and reserved bytes too, since they travel with the record, and removes
    // what a layout with more channels left behind.
    std::memset(speakers, 0, sizeof speakers);
    // `channels` can hold up to 65535, but the table has 64 entries.
    const int count = std::min<int>(channels, kSpeakerEntries);
    const ListedLayout* listed = FindListedLayout(count > kLastListedCount ? kLastListedCount : count);
    if (!listed) return;
    int entry = 0;
    for (const int32_t speaker : listed->speakers) {
        speakers[entry].speaker = speaker;
        speakers[entry].present = 1;
        if (speaker == VTSpeakerEntry::kLowFrequency) speakers[entry].level = VTSpeakerEntry::kLowFrequencyLevel;
        ++entry;
    }
    // Runs only for more than 16 channels. With 20, entries 16 to 19 get speakers 21 to 24; from
    // entry 32 on the speaker is `kNone`, yet still marked present.
    for (; entry < count; ++entry) {
        speakers[entry].speaker = entry < kLastNumberedCount ? entry + kNumberedSpeakerOffset : VTSpeakerEntry::kNone;
        speakers[entry].present = 1;
    }
}

void VTAudioFormat::SetSubformat(const GUID& guid) {
    // For these three the flag decides, not the GUID: passing float while `kIntegerSamples` is set
    // stores PCM. Set `flags` before calling.
    const bool generic = guid == GUID{} || guid == AudioSubformat::kPcm || guid == AudioSubformat::kFloat;
    if (!generic) {
        subformat = guid;
        return;
    }
    subformat = (flags & kIntegerSamples) ? AudioSubformat::kPcm : AudioSubformat::kFloat;
}

uint16_t VTAudioFormat::FormatTagForSubformat() const {
    for (const SubformatTag& entry : kSubformatTags) {
        if (entry.subformat == subformat) return entry.tag;
    }
    // PCM has no row in the table and gets its tag here, as does any other subformat not listed,
    // such as the DSD ones.
    return kPcmTag;
}

VTString VTAudioFormat::ToBase64() const {
    VTString text;
    text.SetBase64(std::span(reinterpret_cast<const uint8_t*>(this), sizeof *this));
    return text;
}
