/*
 * Checks the defaults, the speaker table, the subformat choice and the Base64 form of
 * VTAudioFormat. The text is decoded by a small helper and copied over a second record, so the
 * encoded bytes are judged as the memory image of the struct. The other tests set channels or
 * flags first, because SetChannelLayout and SetSubformat work from them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/text/VTString.h"
#include "plugin/playback/VTAudioFormat.h"

namespace {

// Collects six bits per character and emits the oldest eight as soon as there are enough; bits
// already emitted shift out at the top. The input must hold only alphabet characters and closing
// padding. Before "==", 4 bits are left over and dropped.
std::vector<uint8_t> DecodeBase64(std::wstring_view text) {
    const std::wstring_view alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (const wchar_t unit : text) {
        if (unit == L'=') break;
        bits = bits << 6 | static_cast<uint32_t>(alphabet.find(unit));
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    return out;
}

TEST(VTAudioFormat, EncodesAFreshRecordAsTwoChannelsOf16BitPcm) {
    const VTString text = VTAudioFormat().ToBase64();
    // 3816 characters are 954 groups of 3 bytes, less 2 for the padding, which makes 2860 bytes.
    ASSERT_EQ(text.GetLength(), 3816);
    EXPECT_TRUE(text.View().ends_with(L"=="));
    const std::vector<uint8_t> bytes = DecodeBase64(text.View());
    // The copy below overwrites the record with this many bytes, so a wrong size has to stop the
    // test here.
    ASSERT_EQ(bytes.size(), sizeof(VTAudioFormat));
    VTAudioFormat format;
    std::memcpy(&format, bytes.data(), bytes.size());
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSecond, 44100U);
    EXPECT_EQ(format.averageBytesPerSecond, 176400U);
    EXPECT_EQ(format.blockAlign, 4);
    EXPECT_EQ(format.subformat, AudioSubformat::kPcm);
    EXPECT_EQ(format.flags, VTAudioFormat::kIntegerSamples);
    EXPECT_EQ(format.speakers[0].speaker, 2);
    EXPECT_EQ(format.speakers[1].speaker, 3);
    EXPECT_EQ(format.speakers[2].present, 0);
}

TEST(VTAudioFormat, LaysOutTheSpeakersForTheChannelCount) {
    struct Case {
        int channels;
        std::vector<int32_t> speakers;
    };
    // The order is not always ascending: with 8 channels, speakers 8 and 9 come before 6 and 7.
    // Counts of 0 and 9 have no layout and leave the entries absent.
    const Case cases[] = {
        {1, {1}},
        {6, {2, 3, 4, 5, 6, 7}},
        {8, {2, 3, 4, 5, 8, 9, 6, 7}},
        {9, {}},
        {0, {}},
        {18, {2, 3, 4, 5, 8, 9, 6, 7, 60, 61, 54, 55, 58, 59, 56, 57, 21, 22}},
    };
    for (const Case& test : cases) {
        VTAudioFormat format;
        format.channels = static_cast<uint16_t>(test.channels);
        format.SetChannelLayout();
        for (int entry = 0; entry < VTAudioFormat::kSpeakerEntries; ++entry) {
            const bool listed = entry < std::ssize(test.speakers);
            EXPECT_EQ(format.speakers[entry].speaker, listed ? test.speakers[entry] : 0) << test.channels;
            EXPECT_EQ(format.speakers[entry].present, listed ? 1 : 0) << test.channels << " entry " << entry;
            const bool lowFrequency = listed && test.speakers[entry] == VTSpeakerEntry::kLowFrequency;
            EXPECT_EQ(format.speakers[entry].level, lowFrequency ? VTSpeakerEntry::kLowFrequencyLevel : 0.0F);
        }
    }
}

TEST(VTAudioFormat, GivesUnnamedSpeakersBeyond32Channels) {
    VTAudioFormat format;
    format.channels = 100;
    format.SetChannelLayout();
    EXPECT_EQ(format.speakers[31].speaker, 36);
    EXPECT_EQ(format.speakers[32].speaker, 0);
    // Entry 32 is present although its speaker number is 0, unlike the entries of a 9-channel
    // format, which are absent as well.
    EXPECT_EQ(format.speakers[32].present, 1);
    EXPECT_EQ(format.speakers[63].present, 1);
}

TEST(VTAudioFormat, ChoosesTheSubformatAndItsTag) {
    VTAudioFormat format;
    format.flags = 0;
    format.SetSubformat(GUID{});
    EXPECT_EQ(format.subformat, AudioSubformat::kFloat);
    EXPECT_EQ(format.FormatTagForSubformat(), 3);
    format.flags = VTAudioFormat::kIntegerSamples;
    // The integer flag wins over a request for kFloat. A request for kDsdBytes is kept, and shares
    // tag 1 with PCM.
    format.SetSubformat(AudioSubformat::kFloat);
    EXPECT_EQ(format.subformat, AudioSubformat::kPcm);
    EXPECT_EQ(format.FormatTagForSubformat(), 1);
    format.SetSubformat(AudioSubformat::kMpeg);
    EXPECT_EQ(format.FormatTagForSubformat(), 0x50);
    format.SetSubformat(AudioSubformat::kDsdBytes);
    EXPECT_EQ(format.subformat, AudioSubformat::kDsdBytes);
    EXPECT_EQ(format.FormatTagForSubformat(), 1);
}

}  // namespace
