#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/system/VTTimer.h"
#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"
#include "toolkit/core/VTWndSystemState.h"
#include "toolkit/core/WndServices.h"

namespace {

constexpr RECT kScreenRect{300, 300, 500, 500};
/// The window's one hover item, in client coordinates.
constexpr RECT kItem{0, 0, 50, 50};
constexpr POINT kOnItem{10, 10};

class HoverWindow : public TestWindow {
public:
    VT_WINDOW_DELETE(HoverWindow)

    using TestWindow::TestWindow;

    HoverItem HoverItemAt(const POINT& point) const override { return Contains(kItem, point) ? this : nullptr; }
    bool ActivateHoverItem(HoverItem) override {
        Record("ActivateHoverItem");
        return true;
    }
    bool SetFocus() override {
        Record("SetFocus");
        return TestWindow::SetFocus();
    }
};

/// A hidden window of the class that the player's menus have, which is there while it lives.
class OpenMenu {
public:
    OpenMenu() {
        WNDCLASSW menuClass{};
        menuClass.lpfnWndProc = DefWindowProcW;
        menuClass.lpszClassName = kClass;
        RegisterClassW(&menuClass);
        m_handle = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    OpenMenu(const OpenMenu&) = delete;
    OpenMenu& operator=(const OpenMenu&) = delete;
    ~OpenMenu() {
        DestroyWindow(m_handle);
        UnregisterClassW(kClass, nullptr);
    }

private:
    static constexpr wchar_t kClass[] = L"Vantrel Menu Class";
    HWND m_handle;
};

/// The window stands for a shown and focused Win32 window at its place, so that the user can see its item.
class HoverTest : public testing::Test {
protected:
    /// Showing a window takes a while, so the tests share one.
    static void SetUpTestSuite() {
        // Without SS_NOTIFY, a static text lets the mouse through, and the desktop would be under the cursor.
        s_handle =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_NOTIFY, kScreenRect.left, kScreenRect.top,
                            Width(kScreenRect), Height(kScreenRect), nullptr, nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite() { DestroyWindow(s_handle); }

    HoverTest() {
        window->CreateTopLevel(kScreenRect);
        window->handle = s_handle;
        WindowRegistry().Register(s_handle, window.get());
        SetForegroundWindow(s_handle);
        SetFocus(s_handle);
        VTWndSystemState::Get().lastHoverPoint = kNoPoint;
        SetCursorPos(kScreenRect.left + kOnItem.x, kScreenRect.top + kOnItem.y);
    }
    ~HoverTest() override { WindowRegistry().Unregister(s_handle); }

    static inline HWND s_handle = nullptr;
    LeakCheck leaks;
    TestWindow::Log log;
    std::unique_ptr<HoverWindow> window = std::make_unique<HoverWindow>("w", log);
};

TEST_F(HoverTest, RestingOnAnItemActivatesItOnceUntilTheCursorMoves) {
    window->OnMouseMove(kOnItem);
    EXPECT_EQ(window->timers.at(TimerId::HoverActivation), 200u);
    window->OnTimer(TimerId::HoverActivation);
    EXPECT_EQ(log.back(), "w ActivateHoverItem");
    EXPECT_FALSE(window->timers.contains(TimerId::HoverActivation));

    // Where the activation ended, nothing starts again.
    window->OnMouseOver(kOnItem);
    EXPECT_FALSE(window->timers.contains(TimerId::HoverActivation));
    window->OnMouseOver({kOnItem.x + 1, kOnItem.y});
    EXPECT_EQ(window->timers.at(TimerId::HoverActivation), 200u);
}

TEST_F(HoverTest, APressOnAnItemActivatesItAtOnce) {
    window->OnLButtonDown(kOnItem);
    EXPECT_EQ(window->timers.at(TimerId::HoverActivation), 1u);
}

TEST_F(HoverTest, AnItemAwayFromTheCursorIsNotActivated) {
    window->OnMouseMove(kOnItem);
    SetCursorPos(kScreenRect.left + kItem.right + 10, kScreenRect.top);
    window->OnTimer(TimerId::HoverActivation);
    EXPECT_NE(log.back(), "w ActivateHoverItem");
}

TEST_F(HoverTest, WhileAMenuIsOpenTheCursorMayStrayForAMomentBeforeTheFocusIsTakenBack) {
    constexpr double kGraceMs = 750;
    const OpenMenu menu;
    window->OnMouseMove(kOnItem);
    window->during["ActivateHoverItem"] = [&] {
        VTTimer sinceOnItem;
        window->OnTimer(TimerId::HoverLeaveCheck);
        SetCursorPos(kScreenRect.left + kItem.right + 10, kScreenRect.top + kOnItem.y);
        window->OnTimer(TimerId::HoverLeaveCheck);
        // A machine too slow to make both checks within the grace has nothing to say about it.
        if (sinceOnItem.GetElapsedMs() < kGraceMs) {
            EXPECT_EQ(log.back(), "w OnTimer 5004");
            EXPECT_TRUE(window->timers.contains(TimerId::HoverLeaveCheck));
        }
        while (sinceOnItem.GetElapsedMs() <= kGraceMs) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        window->OnTimer(TimerId::HoverLeaveCheck);
        EXPECT_EQ(log.back(), "w SetFocus");
        EXPECT_FALSE(window->timers.contains(TimerId::HoverLeaveCheck));
    };
    window->OnTimer(TimerId::HoverActivation);
    EXPECT_EQ(log.back(), "w ActivateHoverItem");
}

TEST_F(HoverTest, AWindowDeletedByItsActivationIsLeftAlone) {
    window->OnMouseMove(kOnItem);
    window->during["ActivateHoverItem"] = [&] { window.reset(); };
    HoverWindow* hovering = window.get();
    hovering->OnTimer(TimerId::HoverActivation);
    EXPECT_FALSE(window);
}

}  // namespace
