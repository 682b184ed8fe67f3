#include <gtest/gtest.h>

#include "foundation/system/VTSettings.h"
#include "tests/foundation/system/StdoutCapture.h"
#include "tests/support/FakeSettings.h"
#include "tests/support/StringPrinter.h"

namespace {

constexpr wchar_t kPath[] = LR"(Plugins\Input\CV)";
constexpr wchar_t kName[] = L"Use Correction Files";

TEST(VTSettings, ReadsAndWritesOneSectionOfTheToolsModule) {
    FakeSettings tools;
    tools.sections[kPath][kName] = 0;
    tools.sections[L"Properties"][L"File Location - Temp Location"] = std::wstring(LR"(D:\Temp\)");
    {
        VTSettings settings(kPath);
        EXPECT_EQ(tools.openSections, 1);
        EXPECT_EQ(settings.GetInt(kName, 1), 0);
        EXPECT_EQ(settings.GetInt(L"Missing", 5), 5);
        settings.SetInt(kName, 1);
    }
    EXPECT_EQ(tools.openSections, 0);
    EXPECT_EQ(std::get<int>(tools.sections[kPath][kName]), 1);

    const VTSettings properties(L"Properties");
    EXPECT_EQ(properties.GetString(L"File Location - Temp Location"), LR"(D:\Temp\)");
    EXPECT_EQ(properties.GetString(L"Missing", L"fallback"), L"fallback");
}

TEST(VTSettings, WithoutASectionReadsTheDefaultsAndWritesNothing) {
    FakeTools refusing;  // opens no section
    VTSettings settings(kPath);
    EXPECT_EQ(settings.GetSection(), nullptr);
    EXPECT_EQ(settings.GetInt(kName, 1), 1);
    settings.SetInt(kName, 0);
    EXPECT_EQ(settings.GetString(L"Text", L"default"), L"default");
}

TEST(VTSettings, WithoutTheToolsModuleReadsTheDefaults) {
    // The module is looked for beside the program, where there is none.
    const StdoutCapture output;
    ASSERT_EQ(CurrentTools(), nullptr);
    VTSettings settings(kPath);
    EXPECT_EQ(settings.GetSection(), nullptr);
    EXPECT_EQ(settings.GetInt(kName, 1), 1);
    settings.SetInt(kName, 0);
    EXPECT_EQ(settings.GetString(L"File Location - Temp Location"), L"");
    EXPECT_NE(output.Text().find("ERROR in VTLoadLibrary"), std::string::npos);
}

}  // namespace
