/*
 * Loads and frees the real plug-in DLL and checks, through calls recorded by the tools module,
 * that each load is matched by a complete shutdown. The first test holds the tools module itself,
 * since its record would vanish with it. The second needs that module to be absent at the start,
 * so no hold on it may outlive the first.
 */
#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/system/VTModuleHandle.h"
#include "tests/support/StandInDisplay.h"

namespace {

constexpr int kLoads = 50;

std::wstring PluginPath() {
    return (GetModuleFolder(nullptr) + L"in_corvel.dll").GetText();
}

std::wstring ToolsCalls() {
    auto* copy = ToolsTestExport<int(wchar_t*, int)>("CopyToolsCalls");
    // The call with no buffer gives the length without the terminator, so the second call passes
    // one more to make room for it.
    std::wstring calls(copy(nullptr, 0), L'\0');
    copy(calls.data(), static_cast<int>(calls.size()) + 1);
    return calls;
}

/// Holds the tools module while it lives, so that its record outlasts the plug-in's loads.
class HeldToolsModule {
public:
    HeldToolsModule() : m_module(LoadLibraryW(CORVEL_TOOLS_MODULE)) {
        if (m_module) ToolsTestExport<void()>("ClearToolsCalls")();
    }
    HeldToolsModule(const HeldToolsModule&) = delete;
    HeldToolsModule& operator=(const HeldToolsModule&) = delete;
    ~HeldToolsModule() {
        if (m_module) FreeLibrary(m_module);
    }

    explicit operator bool() const { return m_module != nullptr; }

private:
    HMODULE m_module;
};

TEST(PluginLoad, LoadsAndFreesFiftyTimesWhileTheToolsModuleSeesEachStartExitAndStop) {
    const HeldToolsModule tools;
    ASSERT_TRUE(tools);
    const std::wstring path = PluginPath();

    std::wstring expected;
    for (int i = 0; i < kLoads; ++i) {
        const HMODULE plugin = LoadLibraryW(path.c_str());
        ASSERT_NE(plugin, nullptr) << "load " << i << ", error " << GetLastError();
        ASSERT_TRUE(FreeLibrary(plugin)) << i;
        // Were the module still loaded, the next LoadLibraryW would merely raise its reference
        // count, and no new start would be recorded.
        ASSERT_EQ(GetModuleHandleW(path.c_str()), nullptr) << "still loaded after free " << i;
        expected += L"Initialize in_corvel.dll\nModuleExit in_corvel.dll\nUninitialize in_corvel.dll\n";
    }
    EXPECT_EQ(ToolsCalls(), expected);
}

TEST(PluginLoad, LetsGoOfTheToolsModuleThatItLoaded) {
    ASSERT_EQ(GetModuleHandleW(CORVEL_TOOLS_MODULE), nullptr);
    const HMODULE plugin = LoadLibraryW(PluginPath().c_str());
    ASSERT_NE(plugin, nullptr);
    EXPECT_NE(GetModuleHandleW(CORVEL_TOOLS_MODULE), nullptr);
    FreeLibrary(plugin);
    EXPECT_EQ(GetModuleHandleW(CORVEL_TOOLS_MODULE), nullptr);
}

}  // namespace
