/*
 * Checks that saving a tag leaves the audio in front of it untouched, and that a failed save
 * leaves the bytes of the whole file as they were. MemoryReader plays the disk: its faults are
 * switched on after the tag is loaded, except where the load itself is meant to fail.
 * WriteSomeFields makes the same edits in the first two tests, and only Save carries them into the
 * reader's bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/apetag/TagBytes.h"
#include "tests/plugin/tags/TaggedFile.h"
#include "tests/support/StringPrinter.h"

namespace {

using namespace std::string_literals;

// The values cover a character outside the 16-bit range, a list, both halves of the Track item and
// a binary item. The empty Comment removes an item that a tail may hold.
void WriteSomeFields(TaggedFile& file) {
    EXPECT_TRUE(file.Set(L"Name", L"\U0001D11E Caf\u00E9"));
    EXPECT_TRUE(file.Set(L"Artist", L"One; Two"));
    EXPECT_TRUE(file.Set(L"Track #", L"3"));
    EXPECT_TRUE(file.Set(L"Total Tracks", L"12"));
    EXPECT_TRUE(file.Set(L"Waveform", L"0.25;-0.25"));
    EXPECT_TRUE(file.Set(L"Comment", L""));
}

TEST(CAPETagHolderSave, KeepsTheAudioAndReadsBackWhatWasWritten) {
    // No tag, a tag longer than its replacement, and a tag without a header followed by an ID3v1
    // tag.
    const std::string tails[] = {
        "",
        APETag({Item("Comment", std::string(900, 'c')), Item("Tessaly: Mood", "calm")}),
        APETag({Item("Unknown", "\x01\x02"s, kBinaryItem)}, {.header = false}) + ID3v1Tag({.title = "Old"}),
    };
    for (const std::string& tail : tails) {
        TaggedFile file(tail);
        WriteSomeFields(file);
        ASSERT_EQ(file.holder.GetTag().Save(), APE::Result::Success);
        EXPECT_EQ(file.reader.bytes.substr(0, Audio().size()), Audio());

        const TaggedFile reopened(file.reader.bytes);
        EXPECT_EQ(reopened.Items(), file.Items());
        EXPECT_EQ(reopened.Get(L"Name"), L"\U0001D11E Caf\u00E9");
        EXPECT_EQ(reopened.Get(L"Artist"), L"One;Two");
        EXPECT_EQ(reopened.Get(L"Track #"), L"3");
        EXPECT_EQ(reopened.Get(L"Total Tracks"), L"12");
        EXPECT_EQ(reopened.Get(L"Comment"), std::nullopt);
        // Gone because the first SetField on a holder clears the older "Tessaly: " items.
        EXPECT_EQ(reopened.Get(L"Mood"), std::nullopt);
    }
}

TEST(CAPETagHolderSave, LeavesTheFileAsItWasWhenAWriteStopsShort) {
    const std::string tail = APETag({Item("Title", "Old"), Item("Notes", std::string(200, 'n'))});
    const std::string original = Audio() + tail;
    // A tag that shrinks, and one that grows.
    for (const int notes : {20, 300}) {
        int failures = 0;
        // Tries a full disk at each offset from the end of the audio to 400 bytes past the old
        // end, so that the save is stopped at different stages.
        for (int64_t failAt = std::ssize(Audio()); failAt < std::ssize(original) + 400; ++failAt) {
            TaggedFile file(tail);
            WriteSomeFields(file);
            EXPECT_TRUE(file.Set(L"Notes", std::wstring(notes, L'm').c_str()));
            file.reader.writesFailFrom = failAt;
            // The new tag ended before the full part of the disk, so there is nothing to undo.
            if (file.holder.GetTag().Save() == APE::Result::Success) continue;
            ++failures;
            ASSERT_EQ(file.reader.bytes, original) << notes << " notes, failing at " << failAt;
        }
        // Without this the test would pass even if no save had ever failed.
        EXPECT_GT(failures, 0);
    }

    TaggedFile file(tail);
    EXPECT_TRUE(file.Set(L"Notes", L""));
    // Without the long Notes item the tag is shorter, so the save needs the truncation and must
    // undo its writes when that fails.
    file.reader.truncationFails = true;
    EXPECT_EQ(file.holder.GetTag().Save(), APE::Result::Failure);
    EXPECT_EQ(file.reader.bytes, original);
}

TEST(CAPETagHolderSave, NeitherReadsNorSavesThroughAReaderThatFails) {
    const std::string tail = APETag({Item("Title", "Old")});
    MemoryReader reader(Audio() + tail);
    // Set before the holder exists, so the load fails and the tag goes unseen. Fields can still be
    // set in memory, but Save must fail and not add a second tag behind the first.
    reader.readAnswer = -1;
    CAPETagHolder holder(reader, nullptr);
    EXPECT_FALSE(holder.GetTag().GetHasAPETag());
    EXPECT_TRUE(holder.SetField(L"Name", L"New", -1));
    EXPECT_EQ(holder.GetTag().Save(), APE::Result::Failure);
    EXPECT_EQ(reader.bytes, Audio() + tail);
}

}  // namespace
