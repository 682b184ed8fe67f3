#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"
#include "tests/toolkit/windows/LoggingWindow.h"
#include "tests/toolkit/windows/WindowTestSupport.h"
#include "toolkit/windows/VTWindowSearch.h"

namespace {

/// Stands for the player's menus, which take the focus while they are open.
class VTMenuWnd : public LoggingWindow {
public:
    VT_WINDOW_KIND(VTMenuWnd, LoggingWindow)
    VT_WINDOW_DELETE(VTMenuWnd)
};

/// Whether `search` stops at `window`.
bool Matches(HWND window, VTWindowSearch search) {
    return !FindWindowEnumProc(window, reinterpret_cast<LPARAM>(&search)) && search.result == window;
}

TEST(VTWindowSearch, ClassNamesMatchWithoutRegardToCaseAndPatternsAnywhere) {
    const PlainWindow plain;
    EXPECT_TRUE(Matches(plain.Get(), {.className = L"sTaTiC"}));
    EXPECT_FALSE(Matches(plain.Get(), {.className = L"tati"}));
    EXPECT_TRUE(Matches(plain.Get(), {.className = L"TATI", .flags = kFindPattern}));
    EXPECT_TRUE(Matches(plain.Get(), {.title = L"PLAIN"}));
    EXPECT_FALSE(Matches(plain.Get(), {.title = L"other"}));
}

TEST(VTWindowSearch, AModuleNameIsComparedByItsFirstFifteenCharacters) {
    const PlainWindow plain;
    EXPECT_TRUE(Matches(plain.Get(), {.moduleName = L"toolkit_windows_tests_and_more"}));
    EXPECT_FALSE(Matches(plain.Get(), {.moduleName = L"another_program"}));
}

TEST(VTWindowSearch, TheOwnerSearchSkipsHiddenWindowsAndThoseOfOtherThreads) {
    const LeakCheck leaks;
    constexpr uint32_t kOwnerFlags = kFindVisible | kFindSameProcess | kFindSameThread;
    const PlainWindow hidden;
    std::atomic<HWND> other = nullptr;
    std::atomic<bool> done = false;
    std::thread thread([&] {
        const PlainWindow visible(L"STATIC", WS_POPUP | WS_VISIBLE);
        other = visible.Get();
        while (!done) PumpUntil([&] { return done.load(); });
    });
    ASSERT_TRUE(PumpUntil([&] { return other.load() != nullptr; }));
    EXPECT_EQ(VTFindWindow(kOwnerFlags), nullptr);
    EXPECT_EQ(VTFindWindow(kFindVisible | kFindSameProcess), other.load());

    const PlainWindow visible(L"STATIC", WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(VTFindWindow(kOwnerFlags), visible.Get());
    done = true;
    thread.join();
}

class WindowUnderPointTest : public testing::Test {
protected:
    WindowUnderPointTest() {
        EXPECT_TRUE(host.Create(WS_POPUP | WS_VISIBLE, 0, {200, 200, 400, 350}));
        button.Create(&host, {10, 10, 60, 40});
        SetForegroundWindow(host.GetHWND());
        SetFocus(host.GetHWND());
        origin = host.GetOrigin();
    }

    LoggingWindow host;
    TestWindow::Log log;
    TestWindow button{"button", log};
    POINT origin{};
};

TEST_F(WindowUnderPointTest, OverACompositeWindowTheControlUnderThePointIsFound) {
    EXPECT_EQ(VTWndPtr::FromPoint(origin + POINT{20, 20}).Get(), &button);
    EXPECT_EQ(VTWndPtr::FromPoint(origin + POINT{100, 100}).Get(), &host);
}

TEST_F(WindowUnderPointTest, APointIsVisibleWhereTheWindowOrItsControlIsOnTop) {
    EXPECT_TRUE(VTWndPtr::IsPointVisible(&host, origin + POINT{100, 100}));
    EXPECT_TRUE(VTWndPtr::IsPointVisible(&host, origin + POINT{20, 20}));
    EXPECT_TRUE(VTWndPtr::IsPointVisible(&button, origin + POINT{20, 20}));
    EXPECT_FALSE(VTWndPtr::IsPointVisible(&button, origin + POINT{100, 100}));

    const PlainWindow cover(L"STATIC", WS_POPUP | WS_VISIBLE | SS_NOTIFY, nullptr,
                            {origin.x + 90, origin.y + 90, origin.x + 120, origin.y + 120});
    EXPECT_FALSE(VTWndPtr::IsPointVisible(&host, origin + POINT{100, 100}));
}

TEST_F(WindowUnderPointTest, NothingIsVisibleBesideAnOpenMenuThatHasTheFocus) {
    LoggingWindow panel;
    VTMenuWnd menu;
    ASSERT_TRUE(panel.Create(WS_CHILD | WS_VISIBLE, 0, {100, 100, 150, 150}, &host));
    ASSERT_TRUE(menu.Create(WS_CHILD | WS_VISIBLE, 0, {150, 100, 190, 140}, &host));
    const POINT onPanel = origin + POINT{110, 110};

    SetFocus(menu.GetHWND());
    EXPECT_FALSE(VTWndPtr::IsPointVisible(&panel, onPanel));
    SetFocus(panel.GetHWND());
    EXPECT_TRUE(VTWndPtr::IsPointVisible(&panel, onPanel));
}

}  // namespace
