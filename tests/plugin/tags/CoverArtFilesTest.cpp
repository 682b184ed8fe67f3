/*
 * Runs CCoverArtFiles through a tag holder, with real files, a temporary folder and a local web
 * server. Setting "Image File" loads a picture from a path or URL and stores it in the tag as a
 * name, a zero byte and the picture; getting it writes the stored picture to a temporary file and
 * answers with its path. The fixture must load the tools module before a test runs and unloads it
 * afterwards. Failed writes are checked by comparing the tag's items before and after.
 */
#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "foundation/files/ApplicationFolders.h"
#include "foundation/files/VTFileName.h"
#include "foundation/files/VTFileSystem.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/FormatString.h"
#include "plugin/tags/CCoverArtFiles.h"
#include "tests/apetag/TagBytes.h"
#include "tests/plugin/tags/TaggedFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/web/GzipData.h"
#include "tests/support/web/TestServer.h"

namespace {

using namespace std::string_literals;

constexpr char kCoverKey[] = "Cover Art (front)";
// This is 2^24 - 1, and it limits the picture alone, without the name stored in front of it.
constexpr size_t kLargestPicture = 16777215;

/// Bytes of every value, zeros among them.
std::string Picture(size_t size) {
    std::string picture(size, '\0');
    // The low byte of i * 131 would repeat every 256 bytes. Adding i / 251 breaks that up: byte 0
    // is 0 and byte 256 is 1, so a block copied to the wrong place is noticed.
    for (size_t i = 0; i < size; ++i) picture[i] = static_cast<char>(i * 131 + i / 251);
    return picture;
}

std::string CoverItem(const std::string& name, const std::string& picture, uint32_t flags = kBinaryItem) {
    return Item(kCoverKey, name + '\0' + picture, flags);
}

/// The name that the first temporary file of this thread gets, with ".extension" when that is not empty.
VTString FirstTempFile(const wchar_t* extension) {
    // The folder is joined to the name without a separator, so its text has to end with one. The
    // thread id makes the name predictable only on the thread that runs the test.
    VTString name = Format(L"%sAPE Image - %d", GetTempFolder(), static_cast<int>(GetCurrentThreadId()));
    if (*extension) name += Format(L".%s", extension);
    return name;
}

/// With the stand-in tools and reader modules, which are unloaded after each test, so that the other tests of this
/// program still find no tools module. The temporary folder, which belongs to this program's installation alone,
/// starts empty and is removed with what the tests were handed.
class CoverArtFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(VTModuleLoader::GetInstance().LoadTools());
        m_tempFolder.emplace(std::wstring(GetTempFolder().View()));
    }

    void TearDown() override {
        m_tempFolder.reset();
        VTModuleLoader::GetInstance().UnloadAll(/*moduleExit=*/true);
    }

    std::wstring WritePicture(const wchar_t* name, const std::string& bytes) {
        const VTString path = scratch / name;
        WriteTestFile(path, bytes);
        return std::wstring(path.View());
    }

    /// What "Image File" answers.
    static std::optional<VTString> ReadCover(const TaggedFile& file) {
        const std::optional<std::wstring> path = file.Get(L"Image File");
        return path ? std::optional<VTString>(VTString(*path)) : std::nullopt;
    }

    ScratchFolder scratch;
    CCoverArtFiles coverArt;

private:
    // Being optional, the folder can be created in SetUp once the tools are loaded, and removed in
    // TearDown before they are unloaded.
    std::optional<ScratchFolder> m_tempFolder;
};

TEST_F(CoverArtFilesTest, AWrittenPictureReadsBackAsAFileOfItsType) {
    const std::string picture = Picture(70000);
    TaggedFile file(APETag({Item("Title", "T")}), &coverArt);
    // Only the type of the source file survives: "front" is replaced by the fixed name, and JPG
    // becomes jpg.
    ASSERT_TRUE(file.Set(L"Image File", WritePicture(L"front.JPG", picture).c_str()));
    EXPECT_EQ(file.Items(), "Title=T|#Cover Art (front)=Cover Art (front).jpg\0"s + picture + "|");

    const std::optional<VTString> path = ReadCover(file);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, FirstTempFile(L"jpg"));
    EXPECT_EQ(ReadTestFile(*path), picture);

    // The first file still exists, so the second read has to choose another name and must not
    // overwrite it.
    const std::optional<VTString> second = ReadCover(file);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *path) << "the first file belongs to the host";
    EXPECT_EQ(ReadTestFile(*second), picture);
    EXPECT_EQ(ReadTestFile(*path), picture);
}

TEST_F(CoverArtFilesTest, TheStoredNameCannotPlaceThePictureOutsideTheTemporaryFolder) {
    const std::string picture = Picture(1000);
    // What follows the last dot is used as the extension, or the whole name when there is no dot,
    // with separators and colons replaced by underscores. "..\\..\\x" leaves "\\x" and so gives
    // "_x". 400 letters are cut to 16, and an empty extension gives a file name without a dot.
    const std::pair<std::string, std::wstring> cases[] = {
        {"cover", L"cover"},
        {"..\\..\\x", L"_x"},
        {"C:\\Windows\\x", L"C__Windows_x"},
        {"a:b", L"a_b"},
        {"Cover Art (front).a;2", L"a_2"},
        {"Cover Art (front)." + std::string(400, 'x'), std::wstring(16, L'x')},
        {"Cover Art (front).", L""},
    };
    for (const auto& [name, extension] : cases) {
        const TaggedFile file(APETag({CoverItem(name, picture)}), &coverArt);
        const std::optional<VTString> path = ReadCover(file);
        ASSERT_TRUE(path) << name;
        EXPECT_EQ(*path, FirstTempFile(extension.c_str())) << name;
        EXPECT_EQ(ReadTestFile(*path), picture) << name;
        VTFileSystem::DeleteFile(*path);
    }
}

TEST_F(CoverArtFilesTest, NoPictureOrNoRoomForItsFileGivesNoPath) {
    // In turn: nothing at all, another key, no zero byte, an empty name and an empty picture.
    const std::string nothingStored[] = {
        "",
        Item("Cover Art (back)", "c.jpg\0picture"s, kBinaryItem),
        Item(kCoverKey, "c.jpg picture", kBinaryItem),
        Item(kCoverKey, "\0picture"s, kBinaryItem),
        Item(kCoverKey, "c.jpg\0"s, kBinaryItem),
    };
    for (const std::string& item : nothingStored) {
        const TaggedFile file(APETag({item}), &coverArt);
        EXPECT_EQ(ReadCover(file), std::nullopt) << item;
        // Besides giving no path, the refused read must leave no file under the name it would have
        // used.
        EXPECT_FALSE(PathExists(FirstTempFile(L"jpg"))) << item;
    }

    // A folder of the file's name is no file, so the name counts as free, and yet nothing can be written there.
    const VTString inTheWay = FirstTempFile(L"jpg");
    ASSERT_TRUE(CreateDirectoryW(inTheWay.GetText(), nullptr));
    const TaggedFile file(APETag({CoverItem("c.jpg", Picture(100))}), &coverArt);
    EXPECT_EQ(ReadCover(file), std::nullopt);
    RemoveDirectoryW(inTheWay.GetText());
}

TEST_F(CoverArtFilesTest, StoresAPictureOfTheLargestSizeAndRefusesOneByteMore) {
    TaggedFile file(APETag({}), &coverArt);
    const std::string largest = Picture(kLargestPicture);
    ASSERT_TRUE(file.Set(L"Image File", WritePicture(L"largest.png", largest).c_str()));
    const APE::TagField* item = file.holder.GetTag().GetTagField(L"Cover Art (front)");
    ASSERT_NE(item, nullptr);
    // The stored value is 22 bytes longer than the limit, 21 for the name and 1 for the zero byte,
    // and is still accepted.
    EXPECT_EQ(item->GetFieldValue(), "Cover Art (front).png\0"s + largest);

    EXPECT_FALSE(file.Set(L"Image File", WritePicture(L"larger.bmp", largest + 'x').c_str()));
    // The field is looked up again, since the pointer from before the second Set may not be relied
    // on after it. The old .png value must be there, not a .bmp one.
    item = file.holder.GetTag().GetTagField(L"Cover Art (front)");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFieldValue(), "Cover Art (front).png\0"s + largest) << "the tag keeps what it had";
}

TEST_F(CoverArtFilesTest, APictureThatCannotBeLoadedOrStoredLeavesTheTagAsItWas) {
    const std::string tag = APETag({Item("Title", "T"), CoverItem("Cover Art (front).gif", "old")});
    TestServer server;
    // A file that does not exist, a file without bytes and a URL the server has no answer for. The
    // tag already holds a picture, so this also shows that the old one is not given up before the
    // new one has been loaded.
    const std::wstring refused[] = {
        std::wstring((scratch / L"missing.jpg").View()),
        WritePicture(L"empty.jpg", ""),
        server.Url("/missing.jpg"),
    };
    for (const std::wstring& source : refused) {
        TaggedFile file(tag, &coverArt);
        const std::string before = file.Items();
        EXPECT_FALSE(file.Set(L"Image File", source.c_str())) << source;
        EXPECT_EQ(file.Items(), before) << source;
    }

    // The new picture is valid here, so the refusal comes from the read-only flag of the stored
    // item.
    TaggedFile locked(APETag({CoverItem("Cover Art (front).gif", "old", kBinaryItem | kReadOnlyItem)}), &coverArt);
    const std::string before = locked.Items();
    EXPECT_FALSE(locked.Set(L"Image File", WritePicture(L"new.jpg", "new").c_str()));
    EXPECT_FALSE(locked.Set(L"Image File", L"")) << "a read-only picture is not removed either";
    EXPECT_EQ(locked.Items(), before);
}

TEST_F(CoverArtFilesTest, AnEmptyValueRemovesThePicture) {
    TaggedFile file(APETag({Item("Title", "T"), CoverItem("Cover Art (front).gif", "old")}), &coverArt);
    EXPECT_TRUE(file.Set(L"Image File", L""));
    EXPECT_EQ(file.Items(), "Title=T|");
    EXPECT_TRUE(file.Set(L"Image File", L"")) << "there is nothing left to remove";
    // A null value means the same as an empty one, and removing a picture that is not there counts
    // as success.
    EXPECT_TRUE(file.Set(L"Image File", nullptr));
    EXPECT_EQ(file.Items(), "Title=T|");
}

TEST_F(CoverArtFilesTest, LoadsAPictureFromAServerPlainAndGzipEncoded) {
    const std::string picture = Picture(300000);
    TestServer server;
    // The three answers differ in how the body arrives: plain with its length, compressed, and
    // without a length, so that its size is not announced. The tag must hold the same unpacked
    // picture each time, and its type comes from the end of the URL.
    server.Serve("/art/front.jpg", {.headers = {}, .body = picture});
    server.Serve("/art/packed.png", {.headers = {"Content-Encoding: gzip"}, .body = Gzip(picture)});
    server.Serve("/art/unsized.gif", {.headers = {}, .body = picture, .sendLength = false});

    for (const auto& [path, type] : {std::pair("/art/front.jpg", "jpg"), std::pair("/art/packed.png", "png"),
                                     std::pair("/art/unsized.gif", "gif")}) {
        TaggedFile file(APETag({}), &coverArt);
        ASSERT_TRUE(file.Set(L"Image File", server.Url(path).c_str())) << path;
        EXPECT_EQ(file.Items(), "#Cover Art (front)=Cover Art (front)."s + type + '\0' + picture + "|") << path;
    }
}

}  // namespace
