#include <gtest/gtest.h>

#include "foundation/files/Paths.h"
#include "foundation/files/VTFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

/// A file that no other handle may share.
void SetExclusive(VTFile& file, const VTString& path, int disposition) {
    file.name = VTFileName(path);
    file.access = VTFile::kRead | VTFile::kWrite;
    file.share = 0;
    file.disposition = disposition;
}

TEST(VTFile, OpeningAgainClosesTheFirstHandle) {
    const ScratchFolder scratch;
    VTFile file;
    SetExclusive(file, scratch / L"exclusive", VTFile::CreateAlways);
    ASSERT_TRUE(file.Open());
    // Without sharing, a second handle to the file opens only once the first is closed.
    EXPECT_TRUE(file.Open());
    EXPECT_TRUE(file.isOpen);

    VTFile other;
    SetExclusive(other, scratch / L"exclusive", VTFile::OpenExisting);
    EXPECT_FALSE(other.Open());
    EXPECT_EQ(other.handle, INVALID_HANDLE_VALUE);
    file.Close();
    EXPECT_FALSE(file.isOpen);
    EXPECT_EQ(file.handle, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(other.Open());
}

TEST(VTFile, AnUnknownDispositionOpensOnlyAnExistingFile) {
    const ScratchFolder scratch;
    constexpr int kUnknown = 7;
    VTFile file;
    SetExclusive(file, scratch / L"missing", kUnknown);
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(PathExists(scratch / L"missing"));

    WriteTestFile(scratch / L"present", "x");
    SetExclusive(file, scratch / L"present", kUnknown);
    EXPECT_TRUE(file.Open());
}

TEST(VTFile, DispositionsCreateAndTruncateAsNamed) {
    const ScratchFolder scratch;
    const VTString path = scratch / L"file";
    const std::pair<int, bool> cases[] = {
        {VTFile::TruncateExisting, false}, {VTFile::CreateNew, true},        {VTFile::CreateNew, false},
        {VTFile::OpenAlways, true},        {VTFile::TruncateExisting, true}, {VTFile::CreateAlways, true},
    };
    for (auto [disposition, opens] : cases) {
        VTFile file;
        SetExclusive(file, path, disposition);
        EXPECT_EQ(file.Open(), opens) << disposition;
    }
}

TEST(VTFile, LongNamesAreOpenedThroughTheirAbsoluteForm) {
    const ScratchFolder scratch;
    VTString folder = scratch.Path().c_str();
    ASSERT_LT(folder.GetLength(), MAX_PATH - 20);
    folder.AppendFolder(VTString(std::wstring(MAX_PATH - 10 - folder.GetLength(), L'd').c_str()));
    ASSERT_TRUE(CreateDirectoryW(ExtendedLengthPath(folder).GetText(), nullptr));

    for (const int length : {MAX_PATH - 1, MAX_PATH, MAX_PATH + 40}) {
        const VTString path = folder + VTString(std::wstring(length - folder.GetLength(), L'f').c_str());
        ASSERT_EQ(path.GetLength(), length);
        VTFile file;
        SetExclusive(file, path, VTFile::CreateAlways);
        EXPECT_TRUE(file.Open()) << length;
        file.Close();
        EXPECT_TRUE(PathExists(path)) << length;
    }
    EXPECT_EQ(ExtendedLengthPath(folder + L"x"), folder + L"x") << "short enough";
    const VTString relative(std::wstring(MAX_PATH, L'r').c_str());
    EXPECT_EQ(ExtendedLengthPath(relative), VTString(L"\\\\?\\") + GetFullPath(L".") + L"\\" + relative);
    EXPECT_EQ(ExtendedLengthPath(VTString(LR"(\\server\share\)") + relative), LR"(\\?\UNC\server\share\)" + relative);
}

}  // namespace
