#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/VTModuleHandle.h"

namespace {

/// How often the timer looks for the box; it keeps looking for as long as the load takes.
constexpr UINT kPollMilliseconds = 50;
/// The text control of a standard message box.
constexpr int kMessageBoxTextId = 0xFFFF;

/// The texts of the message boxes that the timer found and closed.
std::vector<std::wstring> g_closedBoxes;

BOOL CALLBACK CloseCriticalErrorBox(HWND window, LPARAM /*unused*/) {
    wchar_t className[16] = {};
    wchar_t caption[64] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    GetWindowTextW(window, caption, static_cast<int>(std::size(caption)));
    if (std::wstring_view(className) != L"#32770" || std::wstring_view(caption) != L"Critical Error") return TRUE;

    wchar_t text[4096] = {};
    GetDlgItemTextW(window, kMessageBoxTextId, text, static_cast<int>(std::size(text)));
    g_closedBoxes.emplace_back(text);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return FALSE;
}

/// The box is modal on this thread, so its own message loop runs this.
void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseCriticalErrorBox, 0);
}

/// A timer of this thread for the length of a scope.
class ScopedThreadTimer {
public:
    ScopedThreadTimer(UINT milliseconds, TIMERPROC callback) : m_id(SetTimer(nullptr, 0, milliseconds, callback)) {}
    ScopedThreadTimer(const ScopedThreadTimer&) = delete;
    ScopedThreadTimer& operator=(const ScopedThreadTimer&) = delete;
    ~ScopedThreadTimer() { KillTimer(nullptr, m_id); }

    explicit operator bool() const { return m_id != 0; }

private:
    UINT_PTR m_id;
};

TEST(PluginLoad, FailsWithoutTheToolsModuleAfterShowingTheCriticalErrorBox) {
    const std::wstring path = (GetModuleFolder(nullptr) + L"in_corvel.dll").GetText();
    ASSERT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    g_closedBoxes.clear();

    // Twice: a refused load must leave nothing behind that spoils the next one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ScopedThreadTimer timer(kPollMilliseconds, LookForTheBox);
        ASSERT_TRUE(timer);
        SetLastError(0);
        const HMODULE plugin = LoadLibraryW(path.c_str());
        EXPECT_EQ(plugin, nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
        EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
        if (plugin) FreeLibrary(plugin);
    }

    ASSERT_EQ(g_closedBoxes.size(), 2u);
    for (const std::wstring& text : g_closedBoxes) {
        EXPECT_NE(text.find(L"The following module has failed to load:\r\n" + path), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"Failed to load VTTools"), std::wstring::npos) << text;
    }
}

}  // namespace
