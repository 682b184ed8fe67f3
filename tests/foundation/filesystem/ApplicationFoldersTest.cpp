#include <gtest/gtest.h>

#include <string>

#include "foundation/contracts/IVTLanguage.h"
#include "foundation/files/ApplicationFolders.h"
#include "foundation/system/VTProcessInfo.h"
#include "foundation/text/FormatString.h"
#include "tests/foundation/filesystem/StandInTools.h"
#include "tests/support/FakeSettings.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr wchar_t kTempSetting[] = L"File Location - Temp Location";

class FakeLanguage final : public IVTLanguage {
public:
    explicit FakeLanguage(const wchar_t* name) : m_name(name) {}
    void Translate(IVTDllString*) override {}
    const wchar_t* GetLanguageName() override { return m_name; }

private:
    const wchar_t* m_name;
};

/// Settings in memory and the stand-in's file system.
struct FolderTools : StandInFileSystem, FakeSettings {
    // StandInFileSystem is the first base, so `service` is fetched before the fake settings are
    // built and take over.
    FolderTools() { fileSystem = service; }

    void SetTempLocation(const VTString& folder) {
        sections[L"Properties"][kTempSetting] = std::wstring(folder.View());
    }
    bool HasTempLocation() { return sections[L"Properties"].contains(kTempSetting); }
};

VTString GenericTemp() {
    VTString folder = GetGenericFolder();
    folder.AppendFolder(L"Temp");
    return folder;
}

TEST(TempFolder, TheGenericFolderHoldsItUnlessTheUserSetsOne) {
    FolderTools tools;
    const ScratchFolder scratch;
    VTString expected = VTProcessInfo::GetInstance().GetApplicationDataFolder();
    // The rest of the path is appended as plain text, so the folder must first be in its normal
    // form, which ends with a backslash.
    NormalizeFolder(expected);
    EXPECT_EQ(GetGenericFolder(), expected + L"Vantrel\\Generic\\");

    EXPECT_EQ(GetTempFolder(), GenericTemp());
    EXPECT_TRUE(PathExists(GenericTemp()));

    tools.SetTempLocation(L"/tmp");
    EXPECT_EQ(GetTempFolder(), GenericTemp()) << "a setting that begins with a slash counts as none";

    tools.SetTempLocation(scratch / L"mine");
    // The user's folder is not used bare: `mine` becomes `mine\Vantrel\`. Neither level exists in
    // the new scratch folder, so the call has to make both.
    EXPECT_EQ(GetTempFolder(), scratch / LR"(mine\Vantrel\)");
    EXPECT_TRUE(PathExists(scratch / LR"(mine\Vantrel\)"));
}

TEST(TempFolder, AFolderThatCannotBeMadeIsForgotten) {
    FolderTools tools;
    const ScratchFolder scratch;
    WriteTestFile(scratch / L"file", "in the way");
    // `file` is a regular file, so no folder can be made below it. The call then falls back to the
    // generic folder and removes the setting.
    tools.SetTempLocation(scratch / LR"(file\temp)");
    EXPECT_EQ(GetTempFolder(), GenericTemp());
    EXPECT_FALSE(tools.HasTempLocation());
}

TEST(TempFileName, TakesThePrefixTheThreadAndTheFirstFreeNumber) {
    const FolderTools tools;
    const ScratchFolder scratch;
    const VTString folder = scratch.Path().c_str();
    const VTString plain = Format(L"%sX - %d.tmp", folder, static_cast<int>(GetCurrentThreadId()));
    EXPECT_EQ(MakeTempFileName(L"X", L"tmp", folder), plain);
    EXPECT_FALSE(PathExists(plain)) << "the name is only found";

    WriteTestFile(plain, "taken");
    const VTString first = Format(L"%sX - %d (1).tmp", folder, static_cast<int>(GetCurrentThreadId()));
    // The folder is passed without its closing backslash and must still give the same path.
    EXPECT_EQ(MakeTempFileName(L"X", L"tmp", folder.Left(folder.GetLength() - 1)), first);
    WriteTestFile(first, "taken");
    EXPECT_EQ(MakeTempFileName(L"X", L"tmp", folder),
              Format(L"%sX - %d (2).tmp", folder, static_cast<int>(GetCurrentThreadId())));

    // An empty extension leaves out the dot as well, and an empty folder stands for the temp
    // folder.
    EXPECT_EQ(MakeTempFileName(L"APE Image", L"", L""),
              Format(L"%sAPE Image - %d", GenericTemp(), static_cast<int>(GetCurrentThreadId())));
}

class ArtFileTest : public testing::Test {
protected:
    ArtFileTest() { tools.language = &language; }

    VTString Put(const wchar_t* folder, const wchar_t* name) {
        VTString path = data.Path().c_str();
        path.AppendFolder(folder);
        std::filesystem::create_directories(std::wstring(path.View()));
        WriteTestFile(path + name, "art");
        return path + name;
    }

    FolderTools tools;
    FakeLanguage language{L"Deutsch"};
    // Members are built in the order of their declaration, so the tools are in place when
    // GetDataFolder is called here.
    ScratchFolder data{std::wstring(GetDataFolder().View())};
};

TEST_F(ArtFileTest, CustomBeforeDefaultLanguageBeforePlainPngBeforeJpg) {
    EXPECT_EQ(FindArtFile(L"image:logo", ArtKind::Art), L"");
    const VTString defaultPng = Put(L"Default Art", L"logo.png");
    EXPECT_EQ(FindArtFile(L"image:logo", ArtKind::Art), defaultPng);
    // A JPG in the custom folder beats a PNG in the default one: the folder counts before the
    // extension.
    const VTString customJpg = Put(L"Custom Art", L"logo.jpg");
    EXPECT_EQ(FindArtFile(L"image:logo", ArtKind::Art), customJpg);
    const VTString customPng = Put(L"Custom Art", L"logo.png");
    EXPECT_EQ(FindArtFile(L"image:logo", ArtKind::Art), customPng);
    const VTString inLanguage = Put(L"Custom Art", L"logo - Deutsch.png");
    EXPECT_EQ(FindArtFile(L"image:logo", ArtKind::Art), inLanguage);

    EXPECT_EQ(FindArtFile(L"logo", ArtKind::Art), L"") << "a plain name is taken as it stands";
    const VTString icon = Put(L"Default Art", L"Application.ico");
    EXPECT_EQ(FindArtFile(L"Application.ico", ArtKind::Art), icon);
    // The icon is on disk, yet a kind that is none of the known ones finds nothing.
    EXPECT_EQ(FindArtFile(L"Application.ico", static_cast<ArtKind>(5)), L"");
}

TEST_F(ArtFileTest, WebPagesComeInTheLanguageOrElseInEnglish) {
    const VTString english = Put(LR"(Custom Webpages\English)", L"index.html");
    EXPECT_EQ(FindArtFile(L"index.html", ArtKind::CustomWebpages), english);
    const VTString german = Put(LR"(Custom Webpages\Deutsch)", L"index.html");
    EXPECT_EQ(FindArtFile(L"index.html", ArtKind::CustomWebpages), german);
    // The two kinds do not fall back on each other: the custom pages exist by now, but the default
    // kind stays empty until it has its own.
    EXPECT_EQ(FindArtFile(L"index.html", ArtKind::DefaultWebpages), L"");
    const VTString defaultPage = Put(LR"(Default Webpages\English)", L"index.html");
    EXPECT_EQ(FindArtFile(L"index.html", ArtKind::DefaultWebpages), defaultPage);
}

}  // namespace
