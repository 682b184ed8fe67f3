#include <gtest/gtest.h>

#include <string>

#include "foundation/contracts/IVTFileSystemService.h"
#include "foundation/files/VTFile.h"
#include "foundation/files/VTFileSystem.h"
#include "foundation/system/VTHandle.h"
#include "tests/foundation/filesystem/StandInTools.h"
#include "tests/support/ScratchFolder.h"

namespace {

/// A folder name that makes a path of at least `length` units in the scratch folder.
VTString LongFolder(const ScratchFolder& scratch, int length) {
    // Builds only the text of the path and creates nothing. Whole names are added until the length
    // is reached, so the result may be longer than asked.
    VTString folder = scratch.Path().c_str();
    while (folder.GetLength() < length) folder.AppendFolder(L"a folder with a rather long name");
    return folder;
}

/// Holds a file open without letting anybody delete or rename it.
VTHandle LockFile(const VTString& path) {
    // Others may share the file for reading only, so deleting or renaming it fails with a sharing
    // violation until the returned handle is closed.
    return OwnHandle(CreateFileW(ExtendedLengthPath(path).GetText(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
}

TEST(MakeDirectoryTree, CreatesEveryMissingFolderFromTheTopDown) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    const VTString deepest = scratch / LR"(a\b\c)";
    EXPECT_TRUE(VTFileSystem::MakeDirectoryTree(deepest));
    EXPECT_TRUE(PathExists(scratch / LR"(a\b\c\)"));
    EXPECT_TRUE(VTFileSystem::MakeDirectoryTree(deepest + L"\\")) << "exists already";
    // Neither creating folders nor finding them already there writes to the log.
    EXPECT_TRUE(tools.log.Lines().empty());
}

TEST(MakeDirectoryTree, RelativeAndEmptyPathsAndAMissingService) {
    const ScratchFolder scratch;
    {
        // Lives in a block of its own, so that it is gone before the next fake takes over.
        const LoggingTools tools;
        // A relative path is reported as success although nothing is made, so true does not prove
        // that the folder exists.
        EXPECT_TRUE(VTFileSystem::MakeDirectoryTree(LR"(data\sub)"));
        EXPECT_FALSE(PathExists(L"data"));
        EXPECT_FALSE(VTFileSystem::MakeDirectoryTree(L""));
    }
    FakeLogger log;
    FakeTools withoutService;
    withoutService.logger = &log;
    EXPECT_FALSE(VTFileSystem::MakeDirectoryTree(scratch / L"x"));
    // Without the service even a folder that exists gives false, and nothing is logged.
    EXPECT_FALSE(VTFileSystem::MakeDirectoryTree(scratch.Path().c_str()));
    EXPECT_FALSE(PathExists(scratch / L"x"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MakeDirectoryTree, LogsAPathThatCannotBeCreated) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    WriteTestFile(scratch / L"file", "a file is in the way");
    // The first part is a regular file, so the service cannot make the folder below it. The log
    // must name the whole path that was asked for.
    const VTString blocked = scratch / LR"(file\sub\)";
    EXPECT_FALSE(VTFileSystem::MakeDirectoryTree(blocked));
    EXPECT_EQ(tools.log.Lines(),
              (std::vector<LoggedLine>{{L"VTFileSystem::MakeDirectoryTree", L"Failed! Path=" + blocked}}));
}

TEST(IsRootedPath, TakesDrivesServersAndTheLongPrefix) {
    // A drive needs its colon and a backslash, so `C:` and `c:/x` do not count. A server name must
    // follow exactly two backslashes. After the long prefix only a drive is accepted, not the UNC
    // form.
    const std::pair<const wchar_t*, bool> cases[] = {
        {LR"(C:\x)", true},
        {L"c:/x", false},
        {LR"(\\server\share)", true},
        {LR"(\\?\C:\x)", true},
        {LR"(\\?\UNC\server\share)", false},
        {LR"(\\\x)", false},
        {L"", false},
        {LR"(x\y)", false},
        {LR"(\\?\c:\x)", true},
        {LR"(\\7\share)", true},
        {L"C:", false},
    };
    for (auto [path, rooted] : cases) EXPECT_EQ(IsRootedPath(path), rooted) << testing::PrintToString(path);
}

TEST(FormatFileSize, ScalesToTheLargestUnitThatFits) {
    // The unit goes up at each factor of 1024: 1023 stays in bytes and 1536 is 1.5 KB. A whole
    // number is shown without decimals. INT64_MIN is -8192 times 2^50 and has no positive
    // counterpart in 64 bits, so the sign cannot simply be dropped from the integer.
    const std::pair<int64_t, const wchar_t*> cases[] = {
        {0, L"0 bytes"},
        {1023, L"1023 bytes"},
        {1536, L"1.5 KB"},
        {2048, L"2 KB"},
        {150LL << 20, L"150 MB"},
        {-2048, L"-2 KB"},
        {(1LL << 30) * 5 / 2, L"2.5 GB"},
        {3LL << 40, L"3 TB"},
        {1LL << 50, L"1 PB"},
        {INT64_MIN, L"-8192 PB"},
        {-1023, L"-1023 bytes"},
    };
    for (auto [bytes, text] : cases) EXPECT_EQ(FormatFileSize(bytes), text) << bytes;
}

TEST(FileExists, TellsFilesFromFoldersWithAndWithoutTheService) {
    const StandInFileSystem realModule;
    const ScratchFolder scratch;
    WriteTestFile(scratch / L"song.wv", "data");
    const std::pair<VTString, bool> cases[] = {
        {scratch / L"song.wv", true},     {scratch / L"song.wv;2", true},  {L"file:///" + (scratch / L"song.wv"), true},
        {scratch / L"missing.wv", false}, {scratch.Path().c_str(), false}, {L"", false},
    };
    for (const auto& [path, exists] : cases) {
        // Both ways of asking must agree in each case.
        EXPECT_EQ(FileExists(path.GetText(), /*useService=*/true), exists) << path;
        EXPECT_EQ(FileExists(path.GetText(), /*useService=*/false), exists) << path;
    }
    EXPECT_TRUE(DirectoryExists(scratch.Path().c_str()));
    EXPECT_TRUE(DirectoryExists(scratch / L"song.wv")) << "the service's test answers for files too";
    EXPECT_FALSE(DirectoryExists(scratch / L"missing"));
}

TEST(DeleteFile, RemovesAReadOnlyFile) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    const VTString path = scratch / L"read-only.txt";
    WriteTestFile(path, "x");
    // Windows refuses to delete a file with this mark, so the function has to take it off first.
    ASSERT_TRUE(SetFileAttributesW(path.GetText(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(VTFileSystem::DeleteFile(path));
    EXPECT_FALSE(PathExists(path));
    EXPECT_FALSE(VTFileSystem::DeleteFile(path)) << "missing";
    EXPECT_FALSE(VTFileSystem::DeleteFile(L""));
    EXPECT_TRUE(tools.log.Lines().empty()) << "a file that is gone is no error";
}

TEST(DeleteFile, LogsAFileThatStaysAndKeepsItsReadOnlyMark) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    const VTString path = scratch / L"locked.txt";
    WriteTestFile(path, "x");
    ASSERT_TRUE(SetFileAttributesW(path.GetText(), FILE_ATTRIBUTE_READONLY));
    {
        // Closed at the end of the block; until then the deletion cannot succeed.
        const VTHandle lock = LockFile(path);
        EXPECT_FALSE(VTFileSystem::DeleteFile(path));
    }
    EXPECT_TRUE(PathExists(path));
    // The mark has to come off for the attempt, so a failure must put it back.
    EXPECT_TRUE(GetFileAttributesW(path.GetText()) & FILE_ATTRIBUTE_READONLY);
    // Takes the mark off so that the scratch folder can be cleared away.
    SetFileAttributesW(path.GetText(), FILE_ATTRIBUTE_NORMAL);
    const auto lines = tools.log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].source, L"VTFileSystem::DeleteFile");
    // The log must show the error of the deletion itself, not one left by restoring the mark
    // afterwards.
    EXPECT_EQ(lines[0].text, Format(L"Error %d deleting existing file: %s", ERROR_SHARING_VIOLATION, path));
}

TEST(SafeReplaceFile, ReplacesThroughABackupThatIsRemoved) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    const VTString target = scratch / L"song.wv";
    const VTString replacement = scratch / L"song.wv.tmp";
    // The backup takes the first free number.
    WriteTestFile(scratch / L"song (1).wv", "someone else's");
    WriteTestFile(target, "old");
    WriteTestFile(replacement, "new");
    // The old file steps aside under a free name, the new one takes its place and the backup is
    // deleted. `song (1).wv` is taken, so the backup would be `song (2).wv`.
    EXPECT_TRUE(VTFileSystem::SafeReplaceFile(target.GetText(), replacement.GetText()));
    EXPECT_EQ(ReadTestFile(target), "new");
    EXPECT_FALSE(PathExists(replacement));
    EXPECT_FALSE(PathExists(scratch / L"song (2).wv"));
    EXPECT_EQ(ReadTestFile(scratch / L"song (1).wv"), "someone else's");
}

TEST(SafeReplaceFile, MovesIntoAFreeName) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    WriteTestFile(scratch / L"new", "new");
    // With no target there is nothing to back up, and the call is a plain move.
    EXPECT_TRUE(VTFileSystem::SafeReplaceFile((scratch / L"target").GetText(), (scratch / L"new").GetText()));
    EXPECT_EQ(ReadTestFile(scratch / L"target"), "new");
    EXPECT_FALSE(PathExists(scratch / L"new"));
}

TEST(SafeReplaceFile, WithoutAReplacementLeavesTheTarget) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    WriteTestFile(scratch / L"target", "old");
    // The target must stay, or be back, under its own name, with no backup left beside it.
    EXPECT_FALSE(VTFileSystem::SafeReplaceFile((scratch / L"target").GetText(), (scratch / L"missing").GetText()));
    EXPECT_EQ(ReadTestFile(scratch / L"target"), "old");
    EXPECT_FALSE(PathExists(scratch / L"target (1)"));
}

TEST(SafeReplaceFile, NeverLosesTheTargetToAReplacementThatIsNoOtherFile) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    const VTString target = scratch / L"song.wv";
    WriteTestFile(target, "old");
    ASSERT_TRUE(CreateDirectoryW((scratch / L"folder").GetText(), nullptr));
    // Windows ignores case in file names, so `SONG.WV` is the target itself, though the texts
    // differ. Moving the target aside would then take the replacement away with it. A folder
    // exists, but is no file to move in.
    for (const VTString& replacement : {target, scratch / L"SONG.WV", scratch / L"folder"}) {
        EXPECT_FALSE(VTFileSystem::SafeReplaceFile(target.GetText(), replacement.GetText())) << replacement;
        EXPECT_EQ(ReadTestFile(target), "old") << replacement;
        EXPECT_FALSE(PathExists(scratch / L"song (1).wv")) << replacement;
    }
}

TEST(SafeReplaceFile, PutsTheOriginalBackWhenTheReplacementCannotMove) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    const VTString target = scratch / L"target.txt";
    const VTString replacement = scratch / L"replacement.txt";
    WriteTestFile(target, "old");
    WriteTestFile(replacement, "new");
    {
        // The lock still allows reading, so the replacement can be found, but not moved. The
        // original is already set aside by then and has to be moved back.
        const VTHandle lock = LockFile(replacement);
        EXPECT_FALSE(VTFileSystem::SafeReplaceFile(target.GetText(), replacement.GetText()));
    }
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_FALSE(PathExists(scratch / L"target (1).txt"));
    const auto lines = tools.log.Lines();
    // Guards the access to the first line below; further lines are allowed.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
              (LoggedLine{L"VTFileSystem::SafeReplaceFile", L"Error moving new file into place of original name"}));
}

TEST(GetFileFindData, GivesTheSizeAndMarksFolders) {
    const StandInFileSystem realModule;
    const ScratchFolder scratch;
    const VTString path = scratch / L"five.bin";
    WriteTestFile(path, "12345");

    VTFileFindRecord record;
    EXPECT_TRUE(GetFileFindData(record, VTFileName(path), nullptr));
    EXPECT_EQ(record.GetSize(), 5);
    EXPECT_EQ(record.name.name, path);
    EXPECT_EQ(VTFileName(path).GetFileSize(/*allowNetwork=*/false), 5);

    const VTString folder = scratch.Path().c_str();
    // With or without the closing backslash, the record's name must end with one.
    for (const VTString& name : {folder, folder.Left(folder.GetLength() - 1)}) {
        EXPECT_TRUE(GetFileFindData(record, VTFileName(name), nullptr)) << name;
        EXPECT_EQ(record.name.name, folder);
        EXPECT_TRUE(record.data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    EXPECT_FALSE(GetFileFindData(record, VTFileName(scratch / L"missing"), nullptr));
    // The record is used again from the calls above, so a failure must also clear the old name.
    EXPECT_TRUE(record.name.name.IsEmpty());
    // -1 means that there is no size, which keeps a missing file apart from an empty one, whose
    // size is 0.
    EXPECT_EQ(VTFileName(scratch / L"missing").GetFileSize(/*allowNetwork=*/false), -1);

    // Find data that the caller already has is taken as it is, so the name need not exist. The
    // size joins both halves: 1 * 2^32 + 2 is 4294967298.
    WIN32_FIND_DATAW known{};
    known.nFileSizeHigh = 1;
    known.nFileSizeLow = 2;
    EXPECT_TRUE(GetFileFindData(record, VTFileName(L"anything"), &known));
    EXPECT_EQ(record.GetSize(), (int64_t{1} << 32) + 2);
    EXPECT_EQ(record.name.name, L"anything");
}

/// Finds every path, as a service might that does not look at a name closely.
struct CredulousFileSystem : IVTFileSystemService {
    bool CheckPath(const wchar_t*, int) override { return true; }
    bool DirectoryExists(const wchar_t*, int) override { return true; }
    bool FileExists(const wchar_t*, int) override { return true; }
};

TEST(GetFileFindData, AWildcardFindsNoOtherFile) {
    const ScratchFolder scratch;
    WriteTestFile(scratch / L"five.bin", "12345");
    CredulousFileSystem service;
    FakeTools tools;
    tools.fileSystem = &service;
    // The Windows search functions would expand these patterns and come back with `five.bin`. As
    // the service says yes to everything, the functions themselves must refuse the pattern, or
    // they would report another file's size.
    for (const VTString& name : {scratch / L"*.bin", scratch / L"fiv?.bin"}) {
        VTFileFindRecord record;
        EXPECT_FALSE(GetFileFindData(record, VTFileName(name), nullptr)) << name;
        EXPECT_EQ(VTFileName(name).GetFileSize(/*allowNetwork=*/false), -1) << name;
    }
}

TEST(GetFileSize, AsksNoServerUnlessAllowed) {
    EXPECT_EQ(VTFileName(L"http://127.0.0.1:1/a.jpg").GetFileSize(/*allowNetwork=*/false), -1);
}

TEST(SaveBufferToFile, CreatesTheFoldersAndWritesEveryByte) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    // Neither `new` nor `folders` exists, so two levels have to be made before the file can be
    // opened.
    const VTString path = scratch / LR"(new\folders\picture.jpg)";
    const std::string bytes(100000, 'p');
    EXPECT_TRUE(SaveBufferToFile(VTFileName(path), bytes.data(), static_cast<int64_t>(bytes.size())));
    EXPECT_EQ(ReadTestFile(path), bytes);
}

TEST(SaveBufferToFile, LeavesNoPartOfAFailedWrite) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    const VTString path = scratch / L"picture.jpg";
    EXPECT_FALSE(SaveBufferToFile(VTFileName(path), nullptr, 10));
    EXPECT_FALSE(PathExists(path));
    const char byte = 'x';
    EXPECT_FALSE(SaveBufferToFile(VTFileName(path), &byte, 0));
    EXPECT_FALSE(PathExists(path));
    // The buffer holds a single byte, so the call must refuse before it reads. 2^32 is one more
    // than a 32-bit count can hold and would turn into 0 if cut to that width.
    EXPECT_FALSE(SaveBufferToFile(VTFileName(path), &byte, int64_t{1} << 32));
    EXPECT_FALSE(PathExists(path));

    WriteTestFile(scratch / L"file", "in the way");
    // Here the folder cannot be made, because its name belongs to a file.
    EXPECT_FALSE(SaveBufferToFile(VTFileName(scratch / LR"(file\picture.jpg)"), &byte, 1));
}

TEST(SaveBufferToFile, ABufferThatCannotBeWrittenLeavesAnExistingFileAlone) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    const VTString path = scratch / L"picture.jpg";
    WriteTestFile(path, "kept");
    const char byte = 'x';
    // Pointer and count have to be checked before the file is opened, since opening it for a new
    // write would already empty it.
    const std::pair<const void*, int64_t> cases[] = {{nullptr, 10}, {&byte, -1}, {&byte, 0}, {&byte, int64_t{1} << 32}};
    for (auto [bytes, count] : cases) {
        EXPECT_FALSE(SaveBufferToFile(VTFileName(path), bytes, count)) << count;
        EXPECT_EQ(ReadTestFile(path), "kept") << count;
    }
}

TEST(LongPaths, WorkInEveryFunction) {
    const LoggingTools tools;
    const ScratchFolder scratch;
    // 300 units are well above MAX_PATH, which is 260, so a function that passes the path to
    // Windows without the long prefix fails here.
    const VTString folder = LongFolder(scratch, 300);
    const VTString file = folder + L"song.wv";
    const VTString replacement = folder + L"song.new";
    ASSERT_GE(file.GetLength(), MAX_PATH);

    EXPECT_TRUE(VTFileSystem::MakeDirectoryTree(folder));
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_TRUE(SaveBufferToFile(VTFileName(file), "old", 3));
    EXPECT_TRUE(FileExists(file.GetText(), /*useService=*/true));
    EXPECT_TRUE(FileExists(file.GetText(), /*useService=*/false));
    EXPECT_EQ(VTFileName(file).GetFileSize(/*allowNetwork=*/false), 3);

    EXPECT_TRUE(SaveBufferToFile(VTFileName(replacement), "newer", 5));
    // The backup name is made from the long path too, so it needs the same treatment.
    EXPECT_TRUE(VTFileSystem::SafeReplaceFile(file.GetText(), replacement.GetText()));
    EXPECT_EQ(ReadTestFile(file), "newer");
    EXPECT_TRUE(VTFileSystem::DeleteFile(file));
    EXPECT_FALSE(FileExists(file.GetText(), /*useService=*/true));
    // A step that failed inside and was made good would still show up here.
    EXPECT_TRUE(tools.log.Lines().empty());
}

}  // namespace
