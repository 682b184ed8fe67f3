#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/system/VTApp.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/system/VTProcessInfo.h"
#include "foundation/text/Encodings.h"
#include "plugin/app/CInCorvelApp.h"
#include "tests/foundation/sibling/FakeSibling.h"
#include "tests/foundation/system/MessageBoxWatcher.h"
#include "tests/foundation/system/ProductTools.h"
#include "tests/foundation/system/StdoutCapture.h"
#include "tests/support/StringPrinter.h"

namespace {

using enum SiblingModule;
using Calls = std::vector<std::wstring>;

constexpr SiblingModule kEveryEntry[] = {Reader, Image, Tools, Player, Disc, Further, Television};

/// The failure lines of the standard output, as the file names that were tried.
std::vector<std::string> TriedFiles(const std::string& output) {
    std::vector<std::string> files;
    for (size_t at = 0; (at = output.find("file=", at)) != std::string::npos;) {
        at += 5;
        files.push_back(output.substr(at, output.find('\n', at) - at));
    }
    return files;
}

std::string Utf8(const VTString& text) {
    return ToUtf8(text.GetText());
}

class VTModuleLoaderTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(CurrentTools(), nullptr); }

    FakeSibling fake;
    const VTString path = FakeSibling::Path();
};

TEST_F(VTModuleLoaderTest, StartsEachEntryThroughItsOwnExports) {
    VTModuleLoader loader;
    for (const SiblingModule type : kEveryEntry) EXPECT_TRUE(loader.LoadModule(path, type));
    const Calls started = {
        L"VTReaderInitialize(0)", L"VTDiscInitialize(0)",        L"GetVTImageAppDLL",      L"Image::Initialize(0)",
        L"GetVTToolsDLL(200048)", L"Tools::Initialize(0, null)", L"GetVTPlayerDLL",        L"Player::Initialize(0)",
        L"VTReaderInitialize(0)", L"VTDiscInitialize(0)",        L"VTReaderInitialize(0)", L"VTDiscInitialize(0)",
        L"GetVTTelevisionDLL",    L"Television::Initialize(0)",
    };
    EXPECT_EQ(fake.Calls(), started);
    EXPECT_NE(CurrentTools(), nullptr);
    EXPECT_EQ(GetTools(/*load=*/false), CurrentTools());
    EXPECT_NE(loader.GetImageModule(), nullptr);

    // A loaded entry is neither loaded nor started again.
    for (const SiblingModule type : kEveryEntry) EXPECT_TRUE(loader.LoadModule(L"Nowhere.dll", type));
    EXPECT_EQ(fake.Calls(), started);

    fake.Configure({});
    loader.UnloadAll(/*moduleExit=*/true);
    const Calls stopped = {
        L"Tools::ModuleExit(null)",      L"VTDiscUninitialize(0)",  L"Player::Uninitialize(0)",
        L"Television::Uninitialize(0)",  L"Image::Uninitialize(0)", L"VTReaderUninitialize(0)",
        L"Tools::Uninitialize(0, null)",
    };
    EXPECT_EQ(fake.Calls(), stopped);
    for (const SiblingModule type : kEveryEntry) EXPECT_FALSE(loader.GetHandle(type)) << static_cast<int>(type);
    EXPECT_EQ(CurrentTools(), nullptr);
    EXPECT_EQ(loader.GetImageModule(), nullptr);

    fake.Configure({});
    loader.UnloadAll(/*moduleExit=*/true);
    EXPECT_EQ(fake.Calls(), Calls());
}

TEST_F(VTModuleLoaderTest, TellsTheToolsModuleOfTheEndOnlyWhenAsked) {
    VTModuleLoader loader;
    ASSERT_TRUE(loader.LoadModule(path, Tools));
    fake.Configure({});
    loader.UnloadAll(/*moduleExit=*/false);
    EXPECT_EQ(fake.Calls(), Calls{L"Tools::Uninitialize(0, null)"});
}

TEST_F(VTModuleLoaderTest, PassesTheApplicationsModuleToTheToolsModule) {
    struct App final : VTApp {
    } app;
    app.DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr);
    {
        VTModuleLoader loader;
        ASSERT_TRUE(loader.LoadModule(path, Tools));
    }
    EXPECT_EQ(fake.Calls(),
              (Calls{L"GetVTToolsDLL(200048)", L"Tools::Initialize(0, program)", L"Tools::Uninitialize(0, program)"}));
}

TEST_F(VTModuleLoaderTest, FreesAModuleThatGivesNoInterface) {
    fake.Configure({.toolsGetterGivesNull = true, .imageGetterGivesNull = true});
    VTModuleLoader loader;
    EXPECT_FALSE(loader.LoadModule(path, Tools));
    EXPECT_FALSE(loader.LoadModule(path, Image));
    EXPECT_FALSE(loader.GetHandle(Tools));
    EXPECT_FALSE(loader.GetHandle(Image));
    EXPECT_EQ(CurrentTools(), nullptr);
    EXPECT_EQ(fake.Calls(), (Calls{L"GetVTToolsDLL(200048)", L"GetVTImageAppDLL"}));
}

TEST_F(VTModuleLoaderTest, HandsOutTheImageAndReaderServices) {
    VTModuleLoader& loader = VTModuleLoader::GetInstance();
    ASSERT_TRUE(loader.LoadModule(path, Image));
    ASSERT_TRUE(loader.LoadModule(path, Reader));
    EXPECT_EQ(CreateCanvas(), nullptr);
    EXPECT_EQ(GetFontFactory(), nullptr);
    EXPECT_EQ(CreateGenericReader(L"C:\\a.wv"), nullptr);
    loader.UnloadAll(/*moduleExit=*/true);
    EXPECT_EQ(fake.Calls(),
              (Calls{L"GetVTImageAppDLL", L"Image::Initialize(0)", L"VTReaderInitialize(0)", L"VTDiscInitialize(0)",
                     L"Image::CreateCanvas", L"Image::GetFontFactory", L"CreateGenericReaderDLL(C:\\a.wv)",
                     L"Image::Uninitialize(0)", L"VTReaderUninitialize(0)"}));
}

TEST_F(VTModuleLoaderTest, ARefusedStartSaysFarewellToTheToolsModuleBeforeFreeingAnything) {
    VTModuleLoader& loader = VTModuleLoader::GetInstance();
    ASSERT_TRUE(loader.LoadModule(path, Image));
    ASSERT_TRUE(loader.LoadModule(path, Tools));
    fake.Configure({});

    // The fake tools module has no product information.
    const MessageBoxWatcher boxes;
    CInCorvelApp app;
    EXPECT_FALSE(app.DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(fake.Calls(),
              (Calls{L"Tools::ModuleExit(program)", L"Image::Uninitialize(0)", L"Tools::Uninitialize(0, program)"}));
    EXPECT_EQ(CurrentTools(), nullptr);

    // The detach of the refused attach finds nothing left to release.
    fake.Configure({});
    EXPECT_TRUE(app.DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr));
    EXPECT_EQ(fake.Calls(), Calls());
}

TEST(SiblingModuleName, NamesTheModulesThatWeLoad) {
    EXPECT_EQ(GetSiblingModuleName(Tools), CORVEL_TOOLS_MODULE);
    EXPECT_EQ(GetSiblingModuleName(Image), L"VTImage.dll");
    EXPECT_EQ(GetSiblingModuleName(Reader), L"VTReader.dll");
    EXPECT_EQ(GetSiblingModuleName(Player), L"");
    EXPECT_EQ(GetSiblingModuleName(static_cast<SiblingModule>(99)), L"");
}

class ModuleSearchTest : public testing::Test {
protected:
    /// The record's module folder: the test program's, which holds "Portable.dat".
    const VTString folder = VTProcessInfo::GetInstance().GetSiblingFolder();

    std::vector<std::string> Tried(const VTString& name) {
        const StdoutCapture output;
        VTModuleLoader loader;
        EXPECT_FALSE(loader.LoadModule(name, Reader)) << name;
        return TriedFiles(output.Text());
    }
};

TEST_F(ModuleSearchTest, LooksInTheInstallationAndItsX64Folder) {
    ASSERT_EQ(folder, GetModuleFolder(nullptr));
    using Files = std::vector<std::string>;
    EXPECT_EQ(Tried(L"Missing.dll"), (Files{Utf8(folder + L"Missing.dll"), Utf8(folder + L"x64\\Missing.dll")}));
    EXPECT_EQ(Tried(L"sub\\Missing.dll"),
              (Files{Utf8(folder + L"sub\\Missing.dll"), Utf8(folder + L"x64\\sub\\Missing.dll")}));
    EXPECT_EQ(Tried(L"Z:\\nowhere\\Missing.dll"), Files{"Z:\\nowhere\\Missing.dll"});
    EXPECT_EQ(Tried(L"\\\\nowhere\\share\\Missing.dll"), Files{"\\\\nowhere\\share\\Missing.dll"});

    const StdoutCapture output;
    VTModuleLoader loader;
    EXPECT_FALSE(loader.LoadReader(L"Z:\\nowhere"));
    EXPECT_FALSE(loader.LoadImage(L"Z:\\nowhere\\"));
    EXPECT_EQ(TriedFiles(output.Text()), (Files{"Z:\\nowhere\\VTReader.dll", "Z:\\nowhere\\VTImage.dll"}));
}

TEST_F(ModuleSearchTest, TakesTheModuleFromTheX64FolderWhenNeeded) {
    const VTString x64 = folder + L"x64\\";
    const VTString copy = x64 + L"FakeSiblingX64.dll";
    CreateDirectoryW(x64.GetText(), nullptr);
    ASSERT_TRUE(CopyFileW(FakeSibling::Path().GetText(), copy.GetText(), /*failIfExists=*/false));
    {
        const StdoutCapture output;
        VTModuleLoader loader;
        ASSERT_TRUE(loader.LoadModule(L"FakeSiblingX64.dll", Reader));
        EXPECT_EQ(GetModulePath(loader.GetHandle(Reader).Get()).View(), copy.View());
        EXPECT_EQ(TriedFiles(output.Text()), std::vector<std::string>{Utf8(folder + L"FakeSiblingX64.dll")});
    }
    EXPECT_TRUE(DeleteFileW(copy.GetText()));
    RemoveDirectoryW(x64.GetText());
}

class ProductInformationTest : public testing::Test {
protected:
    static std::wstring Message(const wchar_t* error) {
        return L"The following module has failed to load:\r\n" + std::wstring(GetModulePath(nullptr).View()) +
               L"\r\n\r\nIt has reported the following error:\r\n\r\n" + error +
               L"\r\n\r\nPlease reinstall the latest version of the program.";
    }

    void ExpectCriticalError(const wchar_t* error) {
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const ShownBox& box = boxes.Boxes()[0];
        EXPECT_EQ(box.caption, L"Critical Error");
        EXPECT_EQ(box.buttons, 1);
        // The box may lay the text out in lines of its own.
        std::wstring shown = box.text;
        std::wstring expected = Message(error);
        std::erase_if(shown, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        std::erase_if(expected, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        EXPECT_EQ(shown, expected);
    }

    MessageBoxWatcher boxes;
    FakeProductInfo info;
};

TEST_F(ProductInformationTest, IsDoneWhenTheToolsModuleHasItAlready) {
    ProductTools tools;
    tools.info = &info;
    tools.created = true;
    EXPECT_TRUE(LoadProductInformation(L""));
    EXPECT_EQ(info.loads, 0);
    EXPECT_EQ(tools.readyCalls, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ProductInformationTest, LoadsItAndReportsItReady) {
    ProductTools tools;
    tools.info = &info;
    EXPECT_TRUE(LoadProductInformation(L"Orvisto"));
    EXPECT_EQ(info.product, L"Orvisto");
    EXPECT_EQ(tools.readyCalls, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ProductInformationTest, ShowsTheReasonOfAFailure) {
    ProductTools tools;
    tools.info = &info;
    info.succeeds = false;
    info.reason = L"The licence has expired";
    EXPECT_FALSE(LoadProductInformation(L""));
    EXPECT_EQ(tools.readyCalls, 0);
    ExpectCriticalError(L"The licence has expired");
}

TEST_F(ProductInformationTest, NamesAnUnknownErrorWhenNoReasonIsGiven) {
    ProductTools tools;
    tools.info = &info;
    info.succeeds = false;
    EXPECT_FALSE(LoadProductInformation(L""));
    ExpectCriticalError(L"Unknown error loading product information");
}

TEST_F(ProductInformationTest, NamesAnUnknownErrorWithoutProductInformation) {
    ProductTools tools;
    EXPECT_FALSE(LoadProductInformation(L""));
    ExpectCriticalError(L"Unknown error loading product information");
}

TEST_F(ProductInformationTest, ReportsAMissingToolsModule) {
    // There is none beside the test program.
    const StdoutCapture output;
    EXPECT_FALSE(LoadProductInformation(L""));
    ExpectCriticalError(L"Failed to load VTTools");
    const VTString folder = GetModuleFolder(nullptr);
    EXPECT_EQ(TriedFiles(output.Text()), (std::vector<std::string>{Utf8(folder + CORVEL_TOOLS_MODULE),
                                                                   Utf8(folder + L"x64\\" + CORVEL_TOOLS_MODULE)}));
}

}  // namespace
