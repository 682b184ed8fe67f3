/*
 * Runs tables of names through the path helpers: splitting into parts, removing the file scheme,
 * replacing the install drive token, numbering names, making full paths and telling local files
 * from other items. Most tables pair an input with the exact text expected, so a new case is
 * usually one more row. The helpers that change their argument in place get a fresh VTString per
 * row.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/files/Paths.h"
#include "foundation/system/VTProcessInfo.h"
#include "foundation/text/FormatString.h"
#include "tests/support/StringPrinter.h"

namespace {

TEST(Paths, SplitPathGivesDriveDirectoryBaseNameAndExtension) {
    // A "-" is a part that was not written.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"(C:\Music\Song.WV)", LR"(C:|\Music\|Song|wv)"},
        {LR"(c:\Song.wv)", LR"(C:|\|Song|wv)"},
        {LR"(C:\a.b\c)", LR"(C:|\a.b\|c|)"},
        {LR"(C:\a\..)", LR"(C:|\a\|..|)"},
        {L"c:Song.wv", L"C:|Song|-|wv"},
        {L"archive.tar.gz", L"|-|archive.tar|gz"},
        {L".profile", L"|-||profile"},
        {L"", L"|-||"},
        {LR"(dir\.hidden)", LR"(|dir\|.hidden|)"},
        {LR"(\\server\share\dir\a.txt)", LR"(\\server|\share\dir\|a|txt)"},
        {L"//server/share/a.txt", L"//server|/share/|a|txt"},
        {LR"(\\server)", LR"(\\server|\|-|)"},
        {L"/dev/cd0/disc/a.wv", L"/dev/cd0|/disc/|a|wv"},
        {L"scheme://srv/path/track.MP3?x=1/2.3", L"scheme://|srv/path/|track|MP3"},
        {L"scheme://srv/a.wv", L"scheme://|srv/|a.wv|"},
        {L"scheme://srv.com", L"scheme://|srv.com||"},
        {L"file:///C:/a%20b.flac", LR"(|C:\|a b|flac)"},
    };
    for (auto [name, parts] : cases) {
        VTString drive = L"-", directory = L"-", baseName = L"-", extension = L"-";
        // The four parts are joined with bars, so that one comparison covers them all and an empty
        // part differs from an untouched one.
        SplitPath(VTFileName(name), &drive, &directory, &baseName, &extension);
        EXPECT_EQ(Format(L"%s|%s|%s|%s", drive, directory, baseName, extension), parts);
    }
}

TEST(Paths, OnlyLocalhostIsRemovedWithTheFileScheme) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"file://LocalHost/C:/x", L"/C:/x"}, {L"file://localhost2/x", L"localhost2/x"}, {L"file:/x", L"file:/x"}};
    for (auto [before, after] : cases) {
        VTString text = before;
        // The result must say whether the text changed: file:/x lacks the double slash, stays as
        // it is and gives false.
        const bool removed = RemoveFileURLPrefix(text);
        EXPECT_EQ(text, after);
        EXPECT_EQ(removed, text != before);
    }
}

TEST(Paths, ALeadingInstallDriveTokenBecomesTheInstallationsDrive) {
    const VTString drive = VTProcessInfo::GetInstance().GetInstallFolder().Left(2);
    // The expected paths are built from the real install folder, so the test stops here if that
    // does not start with a drive.
    ASSERT_EQ(drive.Right(1), L":");
    EXPECT_EQ(VTFileName(L"(Install Drive):/a.wv").GetLocalPath(), drive + LR"(\a.wv)");
    EXPECT_EQ(GetPathFolder(LR"((Install Drive):\Music\a.wv;2)"), drive + LR"(\Music\)");

    // Away from the start of the text the token is left alone.
    VTString elsewhere = LR"(a\(Install Drive):)";
    EXPECT_FALSE(ReplaceInstallDrive(elsewhere));
}

TEST(Paths, IncrementFileNameNumberCountsBeforeTheExtension) {
    // The extension comes out in lower case, a part such as ;2 is dropped, and an existing (9)
    // counts on to (10) instead of gaining a second number.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"(C:\Music\Song.WV)", LR"(C:\Music\Song (1).wv)"}, {L"Song (9).wv;2", L"Song (10).wv"}, {L"a", L"a (1)"}};
    for (auto [before, after] : cases) {
        VTString name = before;
        IncrementFileNameNumber(name);
        EXPECT_EQ(name, after);
    }
}

TEST(Paths, GetFullPathFailsRatherThanCuttingAPath) {
    EXPECT_EQ(GetFullPath(LR"(C:\a\..\b/c.wv)"), LR"(C:\b\c.wv)");
    // 300 characters do not fit into MAX_PATH, which is 260; the answer is an empty text, not the
    // beginning of the path.
    EXPECT_EQ(GetFullPath(std::wstring(300, L'x').c_str()), L"");
}

TEST(Paths, URLsVolumesAndSpecialItemsAreNotLocalFiles) {
    // These come close to the special forms without completing them: (0x1234ABCD): becomes special
    // once a backslash follows, and .kwex once more path does.
    for (const wchar_t* text : {LR"(C:\a.wv)", L"a.KWEX", L"(12) a.wv", L"(0x1234ABCD):", L"(0x"}) {
        EXPECT_TRUE(IsLocalFile(text)) << VTString(text);
    }
    for (const wchar_t* text : {L"", L"file:///a.wv", LR"((0x1234ABCD):\a.wv)", LR"(a.kwex\b.wv)", L"a.vttv", L"a.kwey",
                                L"(12:", L"<xmlph version=", L"RADIO PARADISE: a"}) {
        EXPECT_FALSE(IsLocalFile(text)) << VTString(text);
    }
    // Null counts as not local and must not be read.
    EXPECT_FALSE(IsLocalFile(nullptr));
}

}  // namespace
