/*
 * Checks that CAPEReaderIO translates the APE file interface into calls on a reader. A
 * MemoryReader holds the bytes, notes the last seek and can be told to give false answers or to
 * fail, which shows how the adapter turns the reader's plain counts into a Result and a separate
 * byte count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <tuple>

#include "plugin/tags/CAPEReaderIO.h"
#include "tests/plugin/tags/MemoryReader.h"

namespace {

using APE::Result;
using APE::SeekMethod;

TEST(CAPEReaderIO, SeeksFromTheEndBackwardsWhateverTheSign) {
    // A distance from the end comes out negative whichever sign it had, so 7 and -7 both become
    // -7. INT64_MIN has no positive counterpart, so it has to pass unchanged. An unknown method
    // counts as Begin.
    const std::tuple<int64_t, SeekMethod, int64_t, SeekOrigin> cases[] = {
        {5, SeekMethod::Begin, 5, SeekOrigin::Start},
        {-3, SeekMethod::Current, -3, SeekOrigin::Current},
        {7, SeekMethod::End, -7, SeekOrigin::End},
        {-7, SeekMethod::End, -7, SeekOrigin::End},
        {INT64_MIN, SeekMethod::End, INT64_MIN, SeekOrigin::End},
        {4, static_cast<SeekMethod>(9), 4, SeekOrigin::Start},
    };
    for (auto [distance, method, offset, origin] : cases) {
        MemoryReader reader("0123456789");
        CAPEReaderIO io(reader);
        EXPECT_EQ(io.Seek(distance, method), Result::Success);
        EXPECT_EQ(reader.lastSeek, std::pair(offset, origin)) << distance;
    }
}

TEST(CAPEReaderIO, TakesANegativeOrExcessiveCountForAFailedRead) {
    MemoryReader reader("0123456789");
    CAPEReaderIO io(reader);
    char buffer[8] = {};
    uint32_t count = 99;
    io.Seek(6, SeekMethod::Begin);
    // Only 4 of the 8 bytes asked for remain after position 6. A short read succeeds, and so does
    // the next one, which gets 0 bytes at the end.
    EXPECT_EQ(io.Read(buffer, sizeof buffer, count), Result::Success);
    EXPECT_EQ(std::string(buffer, count), "6789");
    EXPECT_EQ(io.GetPosition(), 10);
    EXPECT_EQ(io.Read(buffer, sizeof buffer, count), Result::Success);
    EXPECT_EQ(count, 0u);

    // 9 is one more than the 8 bytes asked for, so it is no more believable than a negative count.
    // The preset 99 shows that count is reset to 0.
    for (const int answer : {-1, INT_MIN, 9}) {
        reader.readAnswer = answer;
        count = 99;
        EXPECT_EQ(io.Read(buffer, sizeof buffer, count), Result::Failure) << answer;
        EXPECT_EQ(count, 0u);
    }
}

TEST(CAPEReaderIO, SucceedsInWritingOnlyWhenAllBytesWereWritten) {
    MemoryReader reader("0123456789");
    CAPEReaderIO io(reader);
    uint32_t count = 99;
    io.Seek(8, SeekMethod::Begin);
    EXPECT_EQ(io.Write("abcd", 4, &count), Result::Success);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(reader.bytes, "01234567abcd");

    reader.writesFailFrom = 14;
    // Writing starts at 12 and fails from 14, so 2 bytes go in. The call fails but still reports
    // them.
    EXPECT_EQ(io.Write("efgh", 4, &count), Result::Failure);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(io.Write("ij", 2, nullptr), Result::Failure);
    EXPECT_EQ(reader.bytes, "01234567abcdef");

    for (const int answer : {-1, 5}) {
        reader.writeAnswer = answer;
        EXPECT_EQ(io.Write("klmn", 4, &count), Result::Failure) << answer;
        EXPECT_EQ(count, 0u);
    }
}

TEST(CAPEReaderIO, TruncatesThroughTheReaderAndOffersNoFiles) {
    MemoryReader reader("0123456789");
    CAPEReaderIO io(reader);
    // SetEOF cuts at the current position, so the seek decides the new size.
    io.Seek(4, SeekMethod::Begin);
    EXPECT_EQ(io.SetEOF(), Result::Success);
    EXPECT_EQ(io.GetSize(), 4);
    reader.truncationFails = true;
    io.Seek(2, SeekMethod::Begin);
    EXPECT_EQ(io.SetEOF(), Result::Failure);
    EXPECT_EQ(reader.bytes, "0123");

    wchar_t name[APE::IAPEIO::kNameCapacity] = {};
    EXPECT_EQ(io.GetName(name), Result::Success);
    EXPECT_STREQ(name, L"Vantrel Reader");
    EXPECT_EQ(io.GetBuffer(), nullptr);
    EXPECT_EQ(io.Open(L"x"), Result::Failure);
    EXPECT_EQ(io.Close(), Result::Failure);
    EXPECT_EQ(io.Create(L"x"), Result::Failure);
    EXPECT_EQ(io.Delete(), Result::Failure);
}

}  // namespace
