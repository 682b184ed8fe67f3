/*
 * Tests the file-information object against WavPack fixtures held in memory, where the file
 * factory records which paths were asked for, how many readers are alive, and how much was read
 * and written. The tests open a file, ask for fields or the information text, and compare the
 * answers with fixed values or with the WavPack library's own. Others change fields and look at
 * the stored bytes after the save, which happens on closing, on opening again or on deletion.
 * Writes can be made to fail from a chosen offset, to show that a failed save leaves the file
 * unchanged.
 */
#include <gtest/gtest.h>
#include <wavpack/wavpack.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "foundation/text/VTDllString.h"
#include "plugin/fileinfo/FileInfo.h"
#include "tests/plugin/fileinfo/MemoryFiles.h"
#include "tests/support/StringPrinter.h"

namespace {

constexpr int64_t kKiB = 1024;
constexpr size_t kApeFooterBytes = 32;
constexpr size_t kApeSizeOffset = 12;

// Keeps a refusal, which gives no value, apart from a field that is there but empty.
std::optional<std::wstring> Get(FileInfo& info, const wchar_t* name) {
    VTString text;
    VTDllString out(text);
    if (!info.GetField(name, &out)) return std::nullopt;
    return std::wstring(text.View());
}

std::wstring InfoText(FileInfo& info) {
    VTString text;
    VTDllString out(text);
    return info.GetInfoText(&out) ? std::wstring(text.View()) : L"(failed)";
}

/// The bytes that a trailing APE tag with header and footer takes.
int64_t ApeTagBytes(const std::string& file) {
    // The size in the footer counts the items and the footer but not the header, so the header's
    // 32 bytes are added: a stored size of 100 gives 132. The file must hold at least 32 bytes, or
    // the subtraction wraps and `substr` throws.
    uint32_t size = 0;
    const std::string footer = file.substr(file.size() - kApeFooterBytes);
    if (footer.compare(0, 8, "APETAGEX") != 0) return 0;
    std::memcpy(&size, footer.data() + kApeSizeOffset, sizeof size);
    return int64_t{size} + static_cast<int64_t>(kApeFooterBytes);
}

/// The fixtures, loaded into memory under their own names.
class FileInfoTest : public testing::Test {
protected:
    void Load(const std::wstring& name) { files.files[name] = FileBytes(name); }

    MemoryFiles files;
};

TEST_F(FileInfoTest, OpensTheFileAndAnyCorrectionFileWritable) {
    Load(L"hybrid.wv");
    Load(L"hybrid.wvc");
    Load(L"pcm16.wv");
    FileInfo info(&files);
    ASSERT_TRUE(info.Open(L"hybrid.wv"));
    // Both the order and the flag matter: the sound file is asked for first, then the correction
    // file, each as writable. The extra parentheses keep the commas of the braces from splitting
    // the macro's arguments.
    EXPECT_EQ(files.requested, (decltype(files.requested){{L"hybrid.wv", true}, {L"hybrid.wvc", true}}));
    EXPECT_EQ(Get(info, L"Compression"), L" w/wvcHybrid (Lossless) / FV 5  / Normal");
    EXPECT_TRUE(InfoText(info).starts_with(L"Wavpack w/wvc Hybrid (Lossless)\n"));

    // A track of the file; the correction file that is not there is looked for all the same, and let go at once.
    files.requested.clear();
    // The ";3" picks a track and is no part of the path, so it must be gone from both names that
    // the factory sees.
    ASSERT_TRUE(info.Open(L"pcm16.wv;3"));
    EXPECT_EQ(files.requested, (decltype(files.requested){{L"pcm16.wv", true}, {L"pcm16.wvc", true}}));
    EXPECT_EQ(files.liveReaders, 1);
    EXPECT_EQ(Get(info, L"Compression"), L"  (Lossless) / FV 5  / Normal");
    EXPECT_TRUE(info.Close());
    EXPECT_EQ(files.liveReaders, 0);

    // On a server too.
    files.files[L"https://example.com/a.wv"] = files.files[L"pcm16.wv"];
    files.requested.clear();
    ASSERT_TRUE(info.Open(L"https://example.com/a.wv"));
    EXPECT_EQ(files.requested.back().first, L"https://example.com/a.wvc");

    // A factory that gives no reader for the correction file fails the open, as does a file that is not there.
    files.refused = {L"pcm16.wvc"};
    // The file from the server is still open here. The reader count of 0 at the end shows that
    // neither it nor the failed opens left a reader behind.
    EXPECT_FALSE(info.Open(L"pcm16.wv"));
    EXPECT_FALSE(info.Open(L"missing.wv"));
    Load(L"notwavpack.wv");
    EXPECT_FALSE(info.Open(L"notwavpack.wv"));
    // Closing succeeds even though the last open failed and there is nothing to save.
    EXPECT_TRUE(info.Close());
    EXPECT_EQ(files.liveReaders, 0);
}

TEST_F(FileInfoTest, AnswersTheFormatFields) {
    struct Case {
        const wchar_t* file;
        const wchar_t* name;
        const wchar_t* answer;
    };
    // The names in differing case show that fields are matched without regard to case.
    const Case cases[] = {
        {L"pcm16.wv", L"Duration", L"1"},
        {L"pcm16.wv", L"channels", L"2"},
        {L"pcm16.wv", L"SAMPLE RATE", L"44100"},
        {L"pcm16.wv", L"Bit Depth", L"16"},
        {L"pcm16.wv", L"Support Tag Writing", L"1"},
        {L"long.wv", L"Duration", L"10"},
        {L"channels6.wv", L"Channels", L"6"},
        {L"pcm24.wv", L"Bit Depth", L"24"},
        {L"highextra.wv", L"Compression", L"  (Lossless) / FV 5  / High/ Extra"},
        {L"dsd2.wv", L"Bit Depth", L"1"},
        {L"dsd2.wv", L"Sample Rate", L"2822400"},
        {L"dsd2.wv", L"Duration", L"0"},
    };
    for (const Case& row : cases) {
        Load(row.file);
        FileInfo info(&files);
        ASSERT_TRUE(info.Open(row.file)) << row.file;
        EXPECT_EQ(Get(info, row.name), row.answer) << row.file << " " << row.name;
    }

    // Against the library's own figures: a DSD file's bitrate is doubled.
    for (const char* name : {"pcm16.wv", "dsd2.wv"}) {
        char error[80] = {};
        // The library reads the fixture from disk by its name, while `FileInfo` gets the same file
        // from memory.
        WavpackContext* context = WavpackOpenFileInput(name, error, OPEN_DSD_NATIVE, 0);
        ASSERT_NE(context, nullptr) << error;
        const bool dsd = (WavpackGetQualifyMode(context) & QMODE_DSD_AUDIO) != 0;
        // The fraction is cut off before the doubling, and the order shows: 2822.9 kilobits become
        // 2822 and then 5644, where doubling first would give 5645.
        const int kilobits = static_cast<int>(WavpackGetAverageBitrate(context, 1) / 1000) * (dsd ? 2 : 1);
        WavpackCloseFile(context);
        const std::wstring path(name, name + std::strlen(name));
        Load(path);
        FileInfo info(&files);
        ASSERT_TRUE(info.Open(path.c_str()));
        EXPECT_EQ(Get(info, L"Bitrate"), std::to_wstring(kilobits)) << name;
    }

    Load(L"float.wv");
    FileInfo info(&files);
    ASSERT_TRUE(info.Open(L"float.wv"));
    EXPECT_NE(InfoText(info).find(L"\n  Float Mode\n"), std::wstring::npos);
}

TEST_F(FileInfoTest, ReadsTheTagWithYearsAsDatesAndTheOtherTrackKey) {
    Load(L"longtagged.wv");
    FileInfo info(&files);
    ASSERT_TRUE(info.Open(L"longtagged.wv"));
    EXPECT_EQ(Get(info, L"Name"), L"Long");
    EXPECT_EQ(Get(info, L"Track #"), L"3");
    EXPECT_EQ(Get(info, L"Total Tracks"), L"12");
    const std::wstring text = InfoText(info);
    EXPECT_NE(text.find(L"  2 Channels\n\nTag: APE Tag 2.00 ("), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"   Title: Long\r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"   Cover Art (Front): <too large to display> ("), std::wstring::npos) << text;

    // A year from 1800 to 2200 is answered as the day number of its 1 January, counted from 30
    // December 1899, so 1999 gives 36161 and 1800 gives -36522. The years just outside, 1799 and
    // 2201, come back as they were stored. Of a full date only the year counts, so 1999-05-04 also
    // gives 36161.
    const std::pair<const wchar_t*, const wchar_t*> dates[] = {
        {L"1999", L"36161"}, {L"1800", L"-36522"}, {L"1799", L"1799"}, {L"2201", L"2201"}, {L"1999-05-04", L"36161"}};
    for (auto [stored, answer] : dates) {
        ASSERT_TRUE(info.SetField(L"Date", stored));
        EXPECT_EQ(Get(info, L"date"), answer) << stored;
    }

    // The usual key is emptied first, so that the 7 can only come from the other one. The total
    // must outlast both changes.
    ASSERT_TRUE(info.SetField(L"Track #", L""));
    ASSERT_TRUE(info.SetField(L"TRACKNUMBER", L"7"));
    EXPECT_EQ(Get(info, L"track #"), L"7");
    EXPECT_EQ(Get(info, L"Total Tracks"), L"12");
}

TEST_F(FileInfoTest, AnswersFalseWhileNoFileIsOpen) {
    Load(L"pcm16.wv");
    FileInfo info(&files);
    // Every call must be refused, and the text handed in must keep its old content, so a caller
    // never takes a leftover or half-written answer for a real one.
    const auto expectClosed = [&](const char* when) {
        VTString text = L"kept";
        VTDllString out(text);
        EXPECT_FALSE(info.GetField(L"Duration", &out)) << when;
        EXPECT_FALSE(info.GetField(L"Name", &out)) << when;
        EXPECT_FALSE(info.GetInfoText(&out)) << when;
        EXPECT_FALSE(info.SetField(L"Name", L"x")) << when;
        EXPECT_EQ(text, L"kept") << when;
    };
    expectClosed("before the first open");
    ASSERT_TRUE(info.Open(L"pcm16.wv"));
    EXPECT_TRUE(info.Close());
    expectClosed("after closing");
    EXPECT_FALSE(info.Open(L"missing.wv"));
    expectClosed("after a failed open");
    EXPECT_EQ(info.Reserved(), -1);
}

TEST_F(FileInfoTest, SavesAChangedTagOnCloseOnAnotherOpenAndOnDeletion) {
    Load(L"pcm16.wv");
    const std::string audio = files.files[L"pcm16.wv"];
    {
        FileInfo info(&files);
        ASSERT_TRUE(info.Open(L"pcm16.wv"));
        ASSERT_TRUE(info.Close());
        // A save without changes must not touch the file at all, not even to write the same bytes
        // again.
        EXPECT_EQ(files.writes, 0) << "closed without changes";

        ASSERT_TRUE(info.Open(L"pcm16.wv"));
        // This character lies outside the Basic Multilingual Plane and takes two UTF-16 units, so
        // the pair has to survive the way into the tag and back.
        ASSERT_TRUE(info.SetField(L"Name", L"\U0001D11E first"));
        // Opening again without closing must save the pending name first; otherwise the next check
        // would read a file without it.
        ASSERT_TRUE(info.Open(L"pcm16.wv"));
        EXPECT_EQ(Get(info, L"Name"), L"\U0001D11E first");

        // Nothing closes the object after this change, so only its destructor can save it.
        ASSERT_TRUE(info.SetField(L"Artist", L"One; Two"));
    }
    EXPECT_EQ(files.liveReaders, 0);
    EXPECT_EQ(files.files[L"pcm16.wv"].substr(0, audio.size()), audio);
    FileInfo info(&files);
    ASSERT_TRUE(info.Open(L"pcm16.wv"));
    // The list comes back without the space after the semicolon, which shows that it was taken
    // apart and joined again.
    EXPECT_EQ(Get(info, L"Artist"), L"One;Two");
    EXPECT_EQ(Get(info, L"Duration"), L"1");
}

/// Every write of the save is made to fail in turn, from the end of the audio to the end of the saved file.
TEST_F(FileInfoTest, LeavesTheFileAsItWasWhenAWriteFailsAtAnyByte) {
    Load(L"pcm16.wv");
    const std::string audio = files.files[L"pcm16.wv"];
    // The length of the notes sets the size of the tag, and so whether a step makes it grow or
    // shrink.
    const auto change = [](FileInfo& info, int notes) {
        EXPECT_TRUE(info.SetField(L"Name", L"Caf\u00E9"));
        EXPECT_TRUE(info.SetField(L"Notes", std::wstring(notes, L'n').c_str()));
    };
    // A first tag, one that grows, and one that shrinks.
    const std::pair<const char*, int> steps[] = {{"first", 100}, {"growing", 300}, {"shrinking", 20}};
    for (auto [step, notes] : steps) {
        const std::string before = files.files[L"pcm16.wv"];
        std::string after;
        {
            // A trial run on separate files, with no failing writes, yields the bytes of a
            // successful save; their length bounds the offsets tried below.
            MemoryFiles trial;
            trial.files[L"pcm16.wv"] = before;
            FileInfo info(&trial);
            ASSERT_TRUE(info.Open(L"pcm16.wv"));
            change(info, notes);
            ASSERT_TRUE(info.Close());
            after = trial.files[L"pcm16.wv"];
        }
        EXPECT_EQ(after.substr(0, audio.size()), audio) << step;
        for (auto failAt = std::ssize(audio); failAt < std::ssize(after); ++failAt) {
            // Put back each time, so that every offset is tried from the same starting point.
            files.files[L"pcm16.wv"] = before;
            FileInfo info(&files);
            ASSERT_TRUE(info.Open(L"pcm16.wv"));
            change(info, notes);
            // Set only now, so that opening and changing run undisturbed and the failure falls
            // within the save.
            files.writesFailFrom = failAt;
            EXPECT_FALSE(info.Close()) << step << ", failing at " << failAt;
            files.writesFailFrom = MemoryFiles::kNever;
            // Stops at the first difference, since a broken save would otherwise report the same
            // fault for hundreds of offsets.
            ASSERT_EQ(files.files[L"pcm16.wv"], before) << step << ", failing at " << failAt;
        }
        // The saved result is the next step's starting point, so the second and third steps
        // replace a tag that is already there.
        files.files[L"pcm16.wv"] = after;
    }
}

TEST_F(FileInfoTest, ReadsTheFirstBlockAndTheTagButNotTheWholeFile) {
    Load(L"longtagged.wv");
    const std::string& file = files.files[L"longtagged.wv"];
    const int64_t tagBytes = ApeTagBytes(file);
    ASSERT_GT(tagBytes, 300 * kKiB);
    // Allows 512 KiB for the audio's first block and whatever else is looked at, and two readings
    // of the tag. With a tag of just over 300 KiB that is about 1112 KiB, and the file must be
    // larger, or reading all of it would pass unnoticed.
    const int64_t limit = 512 * kKiB + 2 * tagBytes;
    ASSERT_LT(limit, std::ssize(file)) << "the file is too small to show anything";

    FileInfo info(&files);
    ASSERT_TRUE(info.Open(L"longtagged.wv"));
    for (const wchar_t* name : {L"Bitrate", L"Duration", L"Channels", L"Sample Rate", L"Bit Depth", L"Compression",
                                L"Name", L"Artist", L"Track #", L"Date"}) {
        EXPECT_TRUE(Get(info, name).has_value()) << name;
    }
    EXPECT_NE(InfoText(info), L"(failed)");
    EXPECT_TRUE(info.Close());
    // The count covers opening, ten fields, the information text and closing together, so a field
    // that went through the whole file for its answer would break the limit.
    EXPECT_LT(files.bytesRead, limit) << "of " << file.size() << " bytes, with a tag of " << tagBytes;
}

}  // namespace
