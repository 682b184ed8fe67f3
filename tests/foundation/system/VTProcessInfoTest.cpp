#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>

#include "foundation/system/Installation.h"
#include "foundation/system/VTModuleHandle.h"
#include "foundation/system/VTProcessInfo.h"
#include "foundation/system/VTRegKey.h"
#include "foundation/text/FormatString.h"
#include "tests/support/StringPrinter.h"

namespace {

TEST(VTProcessInfo, FillsTheRecordForAPortableInstallation) {
    // The test program's folder holds "Portable.dat".
    const VTProcessRecord* record = VTProcessInfo::GetInstance().GetRecord();
    ASSERT_NE(record, nullptr);
    const VTString programFolder = GetModuleFolder(nullptr);
    const VTProcessInfo& info = VTProcessInfo::GetInstance();

    EXPECT_EQ(record->filled, 1);
    EXPECT_EQ(VTString(record->executable.text), GetModulePath(nullptr));
    EXPECT_EQ(info.GetProgramFolder(), programFolder);
    EXPECT_EQ(info.GetInstallFolder(), programFolder);
    EXPECT_EQ(info.GetDataBaseFolder(), programFolder);
    EXPECT_EQ(info.GetSiblingFolder(), programFolder);
    EXPECT_EQ(record->portable, 1);
    VTString appData = programFolder;
    NormalizeFolder(appData);
    EXPECT_EQ(info.GetApplicationDataFolder(), appData + L"Application Data\\");
    EXPECT_NE(record->mainThreadId, 0u);
    EXPECT_EQ(record->hostValue2624, -2147483647);
    EXPECT_EQ(record->spaceKeyCommand, -1);
    EXPECT_EQ(record->hostValue3176, 99);
}

TEST(VTProcessInfo, AnotherModulesObjectOpensTheSameRecordUnchanged) {
    const VTProcessRecord* first = VTProcessInfo::GetInstance().GetRecord();
    ASSERT_NE(first, nullptr);
    VTProcessRecord before;
    std::memcpy(static_cast<void*>(&before), first, sizeof before);

    const VTProcessInfo second;
    ASSERT_NE(second.GetRecord(), nullptr);
    EXPECT_NE(static_cast<const void*>(second.GetRecord()), static_cast<const void*>(first));
    EXPECT_EQ(std::memcmp(second.GetRecord(), &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(first, &before, sizeof before), 0);
}

TEST(AppDataFolder, EndsWithABackslash) {
    const VTString shell = GetShellAppDataFolder();
    ASSERT_FALSE(shell.IsEmpty());
    EXPECT_TRUE(shell.EndsWithBackslash());
    EXPECT_TRUE(GetAppDataFolder().EndsWithBackslash());
}

/// A registry of installations of our own, below the user's key, in place of the machine's.
class InstallationTest : public testing::Test {
protected:
    static constexpr wchar_t kKey[] = LR"(Software\Vantrel\Orvicore\Installations)";
    static constexpr wchar_t kKey32[] = LR"(Software\WOW6432Node\Vantrel\Orvicore\Installations)";

    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Root().GetText(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_root,
                                  nullptr),
                  ERROR_SUCCESS);
        m_empty = GetModuleFolder(nullptr) + L"installation test\\";
        CreateDirectoryW(m_empty.GetText(), nullptr);
    }
    void TearDown() override {
        RegCloseKey(m_root);
        RegDeleteTreeW(HKEY_CURRENT_USER, Root().GetText());
        RemoveDirectoryW(m_empty.GetText());
    }

    static VTString Root() { return Format(LR"(Software\Corvel Tests\%d)", GetCurrentProcessId()); }

    void SetValue(const wchar_t* key, const wchar_t* name, const wchar_t* text) {
        HKEY opened = nullptr;
        ASSERT_EQ(RegCreateKeyExW(m_root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
        RegCloseKey(opened);
    }
    void AddInstallation(const wchar_t* key, const wchar_t* name, const wchar_t* path) {
        SetValue((VTString(key) + L"\\" + name).GetText(), L"Path", path);
    }

    Installation Find(const wchar_t* program, const wchar_t* module = LR"(C:\Elsewhere\)") {
        return FindInstallPath(program, module, m_root);
    }

    HKEY m_root = nullptr;
    /// A folder without "Portable.dat".
    VTString m_empty;
};

TEST_F(InstallationTest, APortableFileMakesTheProgramFolderTheInstallation) {
    AddInstallation(kKey, L"A", LR"(C:\)");
    const VTString programFolder = GetModuleFolder(nullptr);
    const Installation found = Find(programFolder.GetText());
    EXPECT_EQ(found.folder, programFolder);
    EXPECT_TRUE(found.portable);
    EXPECT_FALSE(Find(m_empty.GetText()).portable);
}

TEST_F(InstallationTest, TakesTheFirstRegisteredFolderThatHoldsTheProgramOrTheModule) {
    AddInstallation(kKey, L"A", LR"(C:\Players)");
    AddInstallation(kKey, L"B", LR"(C:\PLAYERS\Orvisto\)");
    AddInstallation(kKey, L"C", LR"(C:\Tools\)");
    AddInstallation(kKey, L"D", L"");
    EXPECT_EQ(Find(LR"(c:\players\orvisto\)").folder, LR"(C:\Players\)");
    EXPECT_EQ(Find(LR"(D:\Other\)", LR"(C:\tools\plugins\)").folder, LR"(C:\Tools\)");
    EXPECT_FALSE(Find(LR"(c:\players\orvisto\)").portable);
    // A folder of the same beginning is another one.
    EXPECT_EQ(Find(LR"(C:\Players 2\)").folder, L"");
}

TEST_F(InstallationTest, FallsBackToTheDefaultInstallation) {
    SetValue(kKey, L"", L"B");
    AddInstallation(kKey, L"A", LR"(C:\First\)");
    AddInstallation(kKey, L"B", LR"(C:\Default\)");
    AddInstallation(kKey, L"b2", LR"(C:\Third\)");
    EXPECT_EQ(Find(LR"(D:\Program\)").folder, LR"(C:\Default\)");

    // The default names its subkey in the same letter case.
    SetValue(kKey, L"", L"a");
    EXPECT_EQ(Find(LR"(D:\Program\)").folder, L"");
}

TEST_F(InstallationTest, AModuleInAnX64FolderReadsThe32BitView) {
    AddInstallation(kKey, L"A", LR"(C:\Native\)");
    AddInstallation(kKey32, L"A", LR"(C:\Wow\)");
    EXPECT_EQ(Find(LR"(C:\Native\)", LR"(C:\Wow\x64\)").folder, LR"(C:\Wow\)");
    EXPECT_EQ(Find(LR"(C:\Wow\)", LR"(C:\Wow\X64\)").folder, LR"(C:\Wow\)");
    EXPECT_EQ(Find(LR"(C:\Native\)", LR"(C:\Native\)").folder, LR"(C:\Native\)");
}

TEST_F(InstallationTest, ReadsTextsAsStoredAndNumbersInDecimal) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(m_root, L"Values", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    constexpr wchar_t kExpandable[] = L"%TEMP%\\x";
    RegSetValueExW(key, L"Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(kExpandable), sizeof kExpandable);
    const DWORD number = 4000000000;
    RegSetValueExW(key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    const uint8_t bytes[] = {1, 2};
    RegSetValueExW(key, L"Bytes", 0, REG_BINARY, bytes, sizeof bytes);
    // Stored without its terminator.
    RegSetValueExW(key, L"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abc"), 3 * sizeof(wchar_t));
    RegCloseKey(key);

    const VTRegKey values(m_root, L"Values");
    EXPECT_EQ(ReadRegString(values, L"Expand"), kExpandable);
    EXPECT_EQ(ReadRegString(values, L"Number"), L"4000000000");
    EXPECT_EQ(ReadRegString(values, L"Bytes"), L"");
    EXPECT_EQ(ReadRegString(values, L"Bare"), L"abc");
    EXPECT_EQ(ReadRegString(values, L"Missing"), L"");
    EXPECT_EQ(ReadRegString(VTRegKey(m_root, L"Missing"), L"Expand"), L"");
}

}  // namespace
