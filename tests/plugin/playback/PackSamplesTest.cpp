/*
 * Checks how PackSamples and the two DSD packers turn 32-bit integers into output bytes. A table
 * fixes the byte patterns for short inputs, while longer generated runs are compared with bytes
 * computed here one at a time. Most output buffers are larger than the result and prefilled with a
 * marker, so that a write past the returned size shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "plugin/playback/PackSamples.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(PackSamples, WritesTheMostSignificantBytesOfEachContainer) {
    struct Case {
        std::vector<int32_t> samples;
        int container;
        int width;
        Bytes bytes;
    };
    // The width counts the bytes kept from the top of the container, lowest first: 0x12345600 with
    // container 4 and width 3 loses its low byte and gives 56 34 12. One-byte output is unsigned
    // with its middle at 0x80, so -128 becomes 0x00, and 0x7F00 in a container of 2 becomes 0x7F +
    // 0x80 = 0xFF.
    const Case cases[] = {
        {{-128, 127, 0}, 1, 1, {0x00, 0xFF, 0x80}},
        {{0x1234, -2}, 2, 2, {0x34, 0x12, 0xFE, 0xFF}},
        {{0x123456, -0x800000}, 3, 3, {0x56, 0x34, 0x12, 0x00, 0x00, 0x80}},
        {{0x12345678, -1}, 4, 4, {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF}},
        {{0x12345600, -0x100}, 4, 3, {0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF}},
        {{0x123400, -0x8000 * 256}, 3, 2, {0x34, 0x12, 0x00, 0x80}},
        {{0x7F00, -0x8000}, 2, 1, {0xFF, 0x00}},
    };
    for (const Case& test : cases) {
        Bytes out(test.bytes.size() + 1, 0xEE);
        EXPECT_EQ(PackSamples(test.samples, test.container, test.width, out.data()), test.bytes.size());
        EXPECT_EQ(Bytes(out.begin(), out.end() - 1), test.bytes) << test.container << " " << test.width;
        EXPECT_EQ(out.back(), 0xEE) << "nothing past the end";
    }
}

TEST(PackSamples, PacksLongRunsOfThreeBytesLikeShortOnes) {
    for (const int container : {3, 4}) {
        // Several counts lie just below, on and just above 8, 16 and 32, where code that works in
        // blocks has to change over to a remainder.
        for (const size_t count : {7U, 8U, 9U, 12U, 15U, 16U, 17U, 31U, 32U, 33U, 1000U}) {
            std::vector<int32_t> samples(count);
            Bytes expected;
            for (size_t i = 0; i < count; ++i) {
                // From i = 13 on, the value needs more than 24 bits. The shift for container 4
                // pushes the extra bits out, but with container 3 they stay in the sample and must
                // not reach the output.
                const uint32_t value = static_cast<uint32_t>(i * 0x0A0B0C + 0x807060);
                samples[i] = static_cast<int32_t>(container == 4 ? value << 8 : value);
                for (int byte = 0; byte < 3; ++byte) expected.push_back(static_cast<uint8_t>(value >> (8 * byte)));
            }
            Bytes out(expected.size() + 4, 0xEE);
            EXPECT_EQ(PackSamples(samples, container, 3, out.data()), expected.size());
            EXPECT_EQ(Bytes(out.begin(), out.begin() + std::ssize(expected)), expected) << container << " " << count;
            EXPECT_EQ(Bytes(out.end() - 4, out.end()), Bytes(4, 0xEE)) << "nothing past the end";
        }
    }
}

TEST(PackSamples, TakesTheLowByteOfDsd) {
    const std::vector<int32_t> samples = {0x69, 0x96, 0x1FF};
    Bytes out(3);
    EXPECT_EQ(PackDsdBytes(samples, out.data()), 3U);
    EXPECT_EQ(out, (Bytes{0x69, 0x96, 0xFF}));
}

TEST(PackSamples, PacksLongRunsOfDsdLikeShortOnes) {
    for (const size_t count : {15U, 16U, 17U, 31U, 32U, 33U, 1000U}) {
        std::vector<int32_t> samples(count);
        Bytes expected;
        for (size_t i = 0; i < count; ++i) {
            // Bits above the low byte, and negative values, which a saturating narrowing would clamp.
            const uint32_t value = static_cast<uint32_t>(i * 0x9E3779B9U);
            samples[i] = static_cast<int32_t>(value);
            expected.push_back(static_cast<uint8_t>(value));
        }
        Bytes out(count + 4, 0xEE);
        EXPECT_EQ(PackDsdBytes(samples, out.data()), count);
        EXPECT_EQ(Bytes(out.begin(), out.begin() + std::ssize(expected)), expected) << count;
        EXPECT_EQ(Bytes(out.end() - 4, out.end()), Bytes(4, 0xEE)) << "nothing past the end";
    }
}

TEST(PackSamples, MakesOneDoubleOfTwoDsdBytesAndDropsAnOddLastFrame) {
    // Three frames of two channels: the third has no partner.
    const std::vector<int32_t> samples = {0x12, 0xFF, 0x34, 0x00, 0x56, 0x78};
    std::vector<double> out(3, -1.0);
    // Within a channel the earlier byte becomes the high one: 0x12 and 0x34 give 0x1234, scaled by
    // 2^-23. The result is 16 bytes, and the third double keeps its -1.0 because the frame 0x56,
    // 0x78 is dropped.
    ASSERT_EQ(PackDsdWordsInDoubles(samples, 2, reinterpret_cast<uint8_t*>(out.data())), 2 * sizeof(double));
    EXPECT_EQ(out[0], std::ldexp(0x1234, -23));
    EXPECT_EQ(out[1], std::ldexp(0xFF00, -23));
    EXPECT_EQ(out[2], -1.0);
}

}  // namespace
