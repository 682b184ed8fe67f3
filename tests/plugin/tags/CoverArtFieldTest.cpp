/*
 * Checks that the "Image File" field of a tag holder is passed to the ICyoverArtFiles object it
 * was given, and what happens when it has none. RecordingCoverArt gives a preset answer and counts
 * the tag's items at the moment of the write, which reveals the order of the steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/apetag/TagBytes.h"
#include "tests/plugin/tags/TaggedFile.h"

namespace {

/// Answers as it is told, and notes what the tag held when it was asked.
class RecordingCoverArt final : public ICoverArtFiles {
public:
    bool answer = true;
    std::wstring source = L"(not asked)";
    int itemsWhenWritten = -1;

    bool ReadCoverArt(const APE::Tag& /*tag*/, IVTDllString& path) override {
        // The path is filled in even when the answer is false, so a missing result must come from
        // the answer and not from an empty path.
        path.SetText(L"C:\\Temp\\APE Image - 1.jpg", -1);
        return answer;
    }

    bool WriteCoverArt(APE::Tag& tag, const wchar_t* value) override {
        source = value;
        itemsWhenWritten = 0;
        while (tag.GetTagField(itemsWhenWritten)) ++itemsWhenWritten;
        return answer;
    }
};

TEST(CAPETagHolderImageFile, GoesToTheCoverArtFilesAfterTheFirstWriteClearedTheTag) {
    RecordingCoverArt coverArt;
    TaggedFile file(APETag({Item("Total Tracks", "1"), Item("Title", "T")}), &coverArt);
    EXPECT_EQ(file.Get(L"Image File"), L"C:\\Temp\\APE Image - 1.jpg");
    EXPECT_TRUE(file.Set(L"Image File", L"cover.jpg"));
    EXPECT_EQ(coverArt.source, L"cover.jpg");
    // The tag began with two items, so one was already gone when the cover art was asked to write.
    EXPECT_EQ(coverArt.itemsWhenWritten, 1);

    coverArt.answer = false;
    EXPECT_EQ(file.Get(L"Image File"), std::nullopt);
    EXPECT_FALSE(file.Set(L"Image File", L""));
    EXPECT_TRUE(file.holder.IsModified());
}

TEST(CAPETagHolderImageFile, CannotBeReadOrWrittenWithoutThem) {
    TaggedFile file(APETag({Item("Cover Art (front)", std::string("c.jpg\0image", 11), kBinaryItem)}));
    EXPECT_EQ(file.Get(L"Image File"), std::nullopt);
    EXPECT_FALSE(file.Set(L"Image File", L"cover.jpg"));
    EXPECT_FALSE(file.Set(L"Image File", L""));
    // Both writes failed, yet the holder counts as modified.
    EXPECT_TRUE(file.holder.IsModified());
}

}  // namespace
