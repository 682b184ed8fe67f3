/*
 * Decodes gzip data in memory and in files through the tools module, with good data and with data
 * spoilt in several ways. A failure must return false and leave an empty buffer, or for files the
 * untouched target and no temporary file. The tests call StandInTools first, because it keeps the
 * first module object it gets for the whole run and must not meet a fake then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/containers/VTByteBuffer.h"
#include "foundation/contracts/IVTGzipDecompressor.h"
#include "foundation/files/CGzipHelper.h"
#include "tests/foundation/filesystem/StandInTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/web/GzipData.h"

namespace {

std::string Text(const VTByteBuffer& buffer) {
    return {reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(buffer.GetSize())};
}

/// The gzip data with one byte of its compressed body changed.
std::string Damaged(std::string data) {
    // XOR with a value other than zero is sure to change the byte. The middle of the longer
    // samples is well away from the 10-byte header and the 8-byte trailer.
    data[data.size() / 2] = static_cast<char>(data[data.size() / 2] ^ 0x55);
    return data;
}

/// The gzip data without its last `bytes`.
std::string Cut(const std::string& data, size_t bytes) {
    // `bytes` must not exceed the size of the data: the unsigned difference would wrap around, and
    // the whole string would be kept.
    return data.substr(0, data.size() - bytes);
}

bool Decompress(const std::string& data, VTByteBuffer& out) {
    return CGzipHelper().DecompressBuffer(&out, data.data(), static_cast<int32_t>(data.size()));
}

TEST(GzipBuffer, DecodesAMegabyteFromAFewKilobytes) {
    StandInTools();
    const std::string text = SampleText(1 << 20);
    const std::string packed = Gzip(text);
    // Makes sure that the output is over 50 times the input, so the buffer has to grow far beyond
    // the packed size.
    ASSERT_LT(packed.size(), text.size() / 50);
    VTByteBuffer out;
    EXPECT_TRUE(Decompress(packed, out));
    EXPECT_EQ(Text(out), text);
}

TEST(GzipBuffer, DataThatDecodesToMoreThanTheLimitFails) {
    StandInTools();
    const std::string text = SampleText(100000);
    const std::string packed = Gzip(text);
    // 0 means no limit. 100000 is exactly the decoded size and passes; 99999 is one byte short and
    // fails.
    const std::pair<int64_t, bool> cases[] = {{0, true}, {100000, true}, {99999, false}, {1, false}};
    for (auto [limit, decoded] : cases) {
        VTByteBuffer out;
        EXPECT_EQ(CGzipHelper().DecompressBuffer(&out, packed.data(), static_cast<int32_t>(packed.size()), limit),
                  decoded)
            << limit;
        // Nothing of the part that was decoded before the limit was hit may remain.
        EXPECT_EQ(Text(out), decoded ? text : std::string()) << limit;
    }
}

TEST(GzipBuffer, MembersFollowingEachOtherAreOneStream) {
    StandInTools();
    VTByteBuffer out;
    EXPECT_TRUE(Decompress(Gzip("first, ") + Gzip("second"), out));
    EXPECT_EQ(Text(out), "first, second");
}

TEST(GzipBuffer, DamagedCutOrEmptyDataFailsWithNothingDecoded) {
    StandInTools();
    const std::string packed = Gzip(SampleText(100000));
    // Without all or part of the trailer, which holds checksum and length, the text itself still
    // decodes completely, but the call must fail. After a complete member only another member may
    // follow, so rubbish there is an error too.
    const std::pair<const char*, std::string> cases[] = {
        {"damaged", Damaged(packed)},
        {"without its trailer", Cut(packed, 8)},
        {"cut in the trailer", Cut(packed, 3)},
        {"cut in the middle", packed.substr(0, packed.size() / 2)},
        {"only a header", packed.substr(0, 10)},
        {"not gzip", std::string("plain text, not compressed")},
        {"followed by rubbish", packed + "rubbish"},
        {"empty", std::string()},
    };
    for (const auto& [name, data] : cases) {
        VTByteBuffer out;
        out.Grow(5);
        EXPECT_FALSE(Decompress(data, out)) << name;
        EXPECT_TRUE(out.IsEmpty()) << name;
    }
    VTByteBuffer out;
    EXPECT_FALSE(CGzipHelper().DecompressBuffer(&out, nullptr, 10));
    EXPECT_FALSE(CGzipHelper().DecompressBuffer(nullptr, packed.data(), static_cast<int32_t>(packed.size())));
}

TEST(GzipBuffer, TheStreamReportsDamageAsANegativeCount) {
    // Removes the length field, the last 4 bytes of the trailer, and leaves the checksum.
    const std::string damaged = Cut(Gzip(SampleText(100000)), 4);
    const VTOwned<IVTGzipDecompressor> decompressor(StandInTools().CreateGzipDecompressor());
    ASSERT_TRUE(decompressor);
    const VTOwned<IVTGzipStream> stream(decompressor->OpenBuffer(damaged.data(), static_cast<int>(damaged.size())));
    ASSERT_TRUE(stream);
    std::vector<char> buffer(4096);
    int count = 0;
    int64_t total = 0;
    while ((count = stream->Read(buffer.data(), static_cast<int>(buffer.size()))) > 0) total += count;
    // The loop ends on 0 and on a negative count alike, so the last value has to be looked at:
    // only 0 means that the data was whole.
    EXPECT_LT(count, 0);
    EXPECT_EQ(total, 100000) << "the data before the cut comes first";
    EXPECT_LT(stream->Read(buffer.data(), static_cast<int>(buffer.size())), 0) << "and stays failed";
}

TEST(GzipBuffer, WithoutTheToolsModuleNothingIsDecoded) {
    StandInTools();
    // Takes the module's place and offers no decompressor.
    const FakeTools withoutDecompressor;
    VTByteBuffer out;
    EXPECT_FALSE(Decompress(Gzip("text"), out));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(GzipFile, DecodesInPlaceAndLeavesNoOtherFile) {
    StandInTools();
    const ScratchFolder scratch;
    const VTString path = scratch / L"a.gz";
    const std::string text = SampleText(300000);
    WriteTestFile(path, Gzip(text));
    // An empty target means that the file is replaced by its decoded content.
    EXPECT_TRUE(CGzipHelper().DecompressFile(path, L""));
    EXPECT_EQ(ReadTestFile(path), text);
    EXPECT_FALSE(PathExists(path + L".tmp"));
    // This would be the name of the backup made while the file is being replaced.
    EXPECT_FALSE(PathExists(scratch / L"a (1).gz"));
}

TEST(GzipFile, DecodesIntoATarget) {
    StandInTools();
    const ScratchFolder scratch;
    WriteTestFile(scratch / L"a.gz", Gzip("decoded"));
    WriteTestFile(scratch / L"a.txt", "old");
    EXPECT_TRUE(CGzipHelper().DecompressFile(scratch / L"a.gz", scratch / L"a.txt"));
    EXPECT_EQ(ReadTestFile(scratch / L"a.txt"), "decoded");
    // A separate target leaves the source packed. The comparison relies on Gzip giving the same
    // bytes each time.
    EXPECT_EQ(ReadTestFile(scratch / L"a.gz"), Gzip("decoded"));
}

TEST(GzipFile, AFailureLeavesTheTargetAndNoTemporaryFile) {
    StandInTools();
    const ScratchFolder scratch;
    const std::string packed = Gzip(SampleText(200000));
    // With 5 bytes cut off, all of the text is decoded before the error shows, so output already
    // written must be thrown away.
    for (const std::string& data : {Damaged(packed), Cut(packed, 5), std::string()}) {
        const VTString path = scratch / L"a.gz";
        WriteTestFile(path, data);
        EXPECT_FALSE(CGzipHelper().DecompressFile(path, L""));
        EXPECT_EQ(ReadTestFile(path), data);
        EXPECT_FALSE(PathExists(path + L".tmp"));
    }
    EXPECT_FALSE(CGzipHelper().DecompressFile(scratch / L"missing.gz", L""));
    EXPECT_FALSE(PathExists(scratch / L"missing.gz.tmp"));
}

}  // namespace
