/*
 * Checks the WAV header byte by byte and the layout it is built from. DescribeWave turns a stream
 * format into tag, container and block sizes or refuses it, MakeWaveHeader writes the header, and
 * MaxWaveDataBytes tells how much data its 32-bit sizes can count. U32, U16 and FourCC read fields
 * back by offset, lowest byte first, and expect the header to reach that far.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "standins/host/parts/WaveHeader.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
    // The top byte is made unsigned before the shift, because 0x80 or more would otherwise reach
    // the sign bit of an int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t U16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string FourCC(const std::vector<uint8_t>& bytes, size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), 4);
}

TEST(WaveHeader, ChoosesTheFormatTagAndContainerByChannelsBitsAndFloat) {
    struct Case {
        StreamFormat format;
        uint16_t tag;
        uint16_t containerBits;
        uint16_t blockAlign;
        bool isFloat;
    };
    // Plain PCM is for 8 or 16 bits in up to two channels; 12 or 24 bits, or six channels, take
    // the extensible tag. Bits round up to whole bytes, so 12 sit in 16, and a block is channels
    // times container bytes: 6 * 2 = 12. The last flag of the format marks 32-bit samples as
    // integers; without it they are float.
    const Case cases[] = {
        {{44100, 2, 16, false}, kWaveFormatPcm, 16, 4, false},
        {{8000, 1, 8, false}, kWaveFormatPcm, 8, 1, false},
        {{96000, 2, 24, false}, kWaveFormatExtensible, 24, 6, false},
        {{44100, 2, 12, false}, kWaveFormatExtensible, 16, 4, false},
        {{44100, 6, 16, false}, kWaveFormatExtensible, 16, 12, false},
        {{48000, 2, 32, true}, kWaveFormatExtensible, 32, 8, false},
        {{48000, 2, 32, false}, kWaveFormatIeeeFloat, 32, 8, true},
        {{48000, 8, 32, false}, kWaveFormatExtensible, 32, 32, true},
    };
    for (const Case& c : cases) {
        WaveLayout layout;
        ASSERT_TRUE(DescribeWave(c.format, layout)) << c.format.channels << "x" << c.format.bitsPerSample;
        EXPECT_EQ(layout.formatTag, c.tag) << c.format.channels << "x" << c.format.bitsPerSample;
        EXPECT_EQ(layout.containerBits, c.containerBits) << c.format.bitsPerSample;
        EXPECT_EQ(layout.blockAlign, c.blockAlign) << c.format.channels << "x" << c.format.bitsPerSample;
        EXPECT_EQ(layout.isFloat, c.isFloat) << c.format.bitsPerSample;
        EXPECT_EQ(layout.bytesPerSecond, c.blockAlign * static_cast<uint32_t>(c.format.sampleRate));
    }
}

TEST(WaveHeader, RefusesWhatNoWaveFileCanDescribe) {
    // Besides zero and negative values, 70000 channels exceed a 16-bit field, and INT32_MAX frames
    // of 32 bytes overflow the 32-bit byte rate.
    const StreamFormat cases[] = {
        {0, 2, 16, false},  {44100, 0, 16, false},     {44100, 2, 0, false},      {44100, 2, 33, false},
        {-1, 2, 16, false}, {44100, 70000, 16, false}, {INT32_MAX, 8, 32, false},
    };
    for (const StreamFormat& format : cases) {
        WaveLayout layout;
        EXPECT_FALSE(DescribeWave(format, layout))
            << format.sampleRate << " " << format.channels << "x" << format.bitsPerSample;
    }
}

TEST(WaveHeader, CountsTheSamplesAndThePadByteOfAnOddCount) {
    const std::vector<uint8_t> header = MakeWaveHeader({44100, 1, 8, false}, 7);
    ASSERT_EQ(header.size(), 44u);
    EXPECT_EQ(FourCC(header, 0), "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 44 becomes 36. It counts the pad byte
    // after 7 samples, while the data size at 40 stays 7.
    EXPECT_EQ(U32(header, 4), 36u + 7 + 1);
    EXPECT_EQ(FourCC(header, 8), "WAVE");
    EXPECT_EQ(FourCC(header, 12), "fmt ");
    EXPECT_EQ(U32(header, 16), 16u);
    EXPECT_EQ(U16(header, 20), kWaveFormatPcm);
    EXPECT_EQ(U16(header, 22), 1);
    EXPECT_EQ(U32(header, 24), 44100u);
    EXPECT_EQ(U32(header, 28), 44100u);
    EXPECT_EQ(U16(header, 32), 1);
    EXPECT_EQ(U16(header, 34), 8);
    EXPECT_EQ(FourCC(header, 36), "data");
    EXPECT_EQ(U32(header, 40), 7u);
}

TEST(WaveHeader, WritesTheExtensibleFormatWithValidBitsAndSubFormat) {
    const std::vector<uint8_t> header = MakeWaveHeader({96000, 6, 20, false}, 1200);
    // The header is 12 bytes for RIFF, 8 + 40 for the format chunk and 8 for the data chunk's
    // head.
    ASSERT_EQ(header.size(), 68u);
    EXPECT_EQ(U32(header, 4), 60u + 1200);
    EXPECT_EQ(U32(header, 16), 40u);
    EXPECT_EQ(U16(header, 20), kWaveFormatExtensible);
    // 20-bit samples lie in 24-bit containers: this field holds the container, and the one at 38
    // the valid bits.
    EXPECT_EQ(U16(header, 34), 24);
    EXPECT_EQ(U16(header, 36), 22);
    EXPECT_EQ(U16(header, 38), 20);
    const uint8_t pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    EXPECT_EQ(std::memcmp(header.data() + 44, pcm, sizeof pcm), 0);
    EXPECT_EQ(FourCC(header, 60), "data");

    const std::vector<uint8_t> floats = MakeWaveHeader({48000, 2, 32, false}, 8);
    // The float format chunk has 18 bytes, two more than PCM, for an extension size that is 0
    // here.
    ASSERT_EQ(floats.size(), 46u);
    EXPECT_EQ(U32(floats, 16), 18u);
    EXPECT_EQ(U16(floats, 36), 0);
    EXPECT_EQ(FourCC(floats, 38), "data");
}

TEST(WaveHeader, LimitsTheSamplesToWhatTheRiffSizeCanCount) {
    const StreamFormat format{44100, 2, 16, false};
    const uint64_t limit = MaxWaveDataBytes(format);
    const std::vector<uint8_t> header = MakeWaveHeader(format, limit);
    // With an even limit there is no pad byte: 36 + 4294967258 gives 4294967294, one below the
    // largest 32-bit value.
    EXPECT_EQ(U32(header, 4), UINT32_MAX - (limit % 2 ? 0 : 1));
    EXPECT_EQ(U32(header, 40), static_cast<uint32_t>(limit));
}

}  // namespace
