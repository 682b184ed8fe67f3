/*
 * Runs the host's file reader against real files in the temporary folder: reading, seeking,
 * writing, truncating and the ways opening can fail. TemporaryFile sets up the contents and reads
 * them back through a handle of its own, so a check does not rely on the reader under test. In
 * each test the reader is declared after its file and so closes before the file is deleted.
 */
#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/contracts/Deletable.h"
#include "standins/host/parts/FileReader.h"

namespace {

/// A file of the test's own in the temporary folder, removed again with its read-only mark.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string_view contents) {
        wchar_t folder[MAX_PATH] = {};
        wchar_t name[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        // With 0 as its number this call picks an unused name and creates an empty file, which
        // CREATE_ALWAYS below then opens and fills.
        GetTempFileNameW(folder, L"rdr", 0, name);
        m_path = name;
        const HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
        CloseHandle(file);
    }
    // A copy would delete the same file a second time, perhaps while the other object still needs
    // it.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        // DeleteFileW fails on a file marked read-only, so the mark has to go first.
        SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(m_path.c_str());
    }

    const wchar_t* Path() const { return m_path.c_str(); }
    // Returns at most the first 4096 bytes, enough for the few that these tests write. Sharing for
    // writing lets it look while a writable reader still has the file open.
    std::string Contents() const {
        std::string contents(4096, '\0');
        const HANDLE file =
            CreateFileW(Path(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD read = 0;
        ReadFile(file, contents.data(), static_cast<DWORD>(contents.size()), &read, nullptr);
        CloseHandle(file);
        contents.resize(read);
        return contents;
    }

private:
    std::wstring m_path;
};

VTOwned<IVTReader> Open(const wchar_t* path, bool writable) {
    // The factory ends with this function while the reader lives on, so a reader must not need its
    // factory after opening.
    FileReaderFactory factory;
    return VTOwned<IVTReader>(factory.Open(path, writable, IVTReaderFactory::kDefaultMode));
}

TEST(FileReader, ReadsSeeksAndReportsPositionAndSizeThatAgree) {
    const TemporaryFile file("0123456789");
    const auto reader = Open(file.Path(), /*writable=*/false);
    ASSERT_TRUE(reader->IsOpen());
    EXPECT_EQ(reader->GetSize(), 10);

    char buffer[8] = {};
    EXPECT_EQ(reader->Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Four bytes were read, so one step back from 4 gives 3.
    reader->Seek(-1, SeekOrigin::Current);
    EXPECT_EQ(reader->GetPosition(), 3);
    reader->Seek(-2, SeekOrigin::End);
    // From position 8 two bytes are left: a short read returns what there is, and at the end the
    // answer is 0, not -1.
    EXPECT_EQ(reader->Read(buffer, 8), 2);
    EXPECT_EQ(reader->GetPosition(), reader->GetSize());
    EXPECT_EQ(reader->Read(buffer, 8), 0);

    // Before the start is refused, and the position stays.
    reader->Seek(-20, SeekOrigin::Current);
    EXPECT_EQ(reader->GetPosition(), 10);
    reader->Seek(5, SeekOrigin::Start);
    EXPECT_EQ(reader->GetPosition(), 5);
    EXPECT_EQ(reader->Read(buffer, -1), -1);
}

TEST(FileReader, WritesAndTruncatesInPlaceOnlyWhenWritable) {
    const TemporaryFile file("0123456789");
    {
        // The block closes this reader before the file is opened again for writing.
        const auto reader = Open(file.Path(), /*writable=*/false);
        EXPECT_EQ(reader->Write("ab", 2), -1);
        EXPECT_FALSE(reader->Truncate());
    }
    EXPECT_EQ(file.Contents(), "0123456789");

    const auto reader = Open(file.Path(), /*writable=*/true);
    reader->Seek(2, SeekOrigin::Start);
    EXPECT_EQ(reader->Write("ab", 2), 2);
    EXPECT_EQ(reader->GetPosition(), 4);
    reader->Seek(6, SeekOrigin::Start);
    // Truncation cuts at the current position. After "ab" replaced "23" the file is "01ab456789",
    // and cutting at 6 leaves "01ab45".
    EXPECT_TRUE(reader->Truncate());
    EXPECT_EQ(reader->GetSize(), 6);
    // Read while the reader is still open, so its changes must already have reached the file.
    EXPECT_EQ(file.Contents(), "01ab45");
}

TEST(FileReader, OpensAWriteProtectedFileForReadingSoThatOnlyTheWriteFails) {
    const TemporaryFile file("tag");
    ASSERT_TRUE(SetFileAttributesW(file.Path(), FILE_ATTRIBUTE_READONLY));
    // Asks for write access that the file's mark forbids; the reader must still open, and its
    // writes and truncation then fail.
    const auto reader = Open(file.Path(), /*writable=*/true);
    ASSERT_TRUE(reader->IsOpen());
    char buffer[4] = {};
    EXPECT_EQ(reader->Read(buffer, 4), 3);
    EXPECT_EQ(reader->Write("x", 1), -1);
    EXPECT_FALSE(reader->Truncate());
    EXPECT_EQ(file.Contents(), "tag");
}

TEST(FileReader, NeverCreatesAFileAndGivesAClosedReaderThatFailsEverything) {
    const TemporaryFile file("");
    const std::wstring missing = file.Path() + std::wstring(L".missing");
    // Both modes are tried, since neither may create the missing file.
    for (const bool writable : {false, true}) {
        const auto reader = Open(missing.c_str(), writable);
        ASSERT_NE(reader, nullptr);
        EXPECT_FALSE(reader->IsOpen());
        char buffer[4];
        EXPECT_EQ(reader->Read(buffer, 4), -1);
        EXPECT_EQ(reader->Write("x", 1), -1);
        EXPECT_EQ(reader->GetSize(), -1);
        EXPECT_EQ(reader->GetPosition(), -1);
        EXPECT_FALSE(reader->Truncate());
        EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // A folder exists but is not a file, so the reader for it must be closed as well.
    EXPECT_FALSE(Open(folder, /*writable=*/false)->IsOpen());
}

}  // namespace
