#include <gtest/gtest.h>

#include <vector>

#include "tests/support/LeakCheck.h"
#include "tests/support/StringPrinter.h"
#include "tests/toolkit/support/TestWindow.h"
#include "tests/toolkit/windows/WindowTestSupport.h"
#include "toolkit/windows/VTBasicWnd.h"

namespace {

/// A basic window around a plain Win32 window, which it tells about its sizes and first show.
class CountingWnd : public VTBasicWnd {
public:
    VT_WINDOW_DELETE(CountingWnd)

    using VTBasicWnd::VTBasicWnd;

    LRESULT OnSizeChanged(UINT, int, int) override {
        ++sizeChanges;
        return 0;
    }
    void OnFirstShow() override { ++firstShows; }
    bool OnTimer(TimerId id) override {
        timers.push_back(id);
        return true;
    }

    int sizeChanges = 0;
    int firstShows = 0;
    std::vector<TimerId> timers;
};

/// The bounds of the window's region, or all -1 when it has none.
RECT RegionBox(HWND window) {
    RECT box{};
    const HRGN shape = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, shape);
    GetRgnBox(shape, &box);
    DeleteObject(shape);
    return kind == ERROR ? RECT{-1, -1, -1, -1} : box;
}

class VTBasicWndTest : public testing::Test {
protected:
    LeakCheck leaks;
};

TEST_F(VTBasicWndTest, AWrapperOfAHandleThatIsNoWindowIsInertButAWrapper) {
    const auto notAWindow = reinterpret_cast<HWND>(0x1234);
    const VTBasicWnd wrapper(notAWindow);
    EXPECT_EQ(wrapper.GetState(), WndState::Wrapper);
    EXPECT_FALSE(wrapper.IsWindow());
    EXPECT_FALSE(wrapper.IsSelfVisible());
    EXPECT_FALSE(wrapper.IsChild());
    EXPECT_EQ(wrapper.GetWindowClassName(), L"");
    EXPECT_EQ(wrapper.GetText(), L"");

    VTBasicWnd detached;
    EXPECT_FALSE(detached.Close());
    EXPECT_TRUE(detached.Destroy());
}

TEST_F(VTBasicWndTest, TheSecondBaseHandsATimerToTheEventTarget) {
    CountingWnd window;
    IVTCmdTargetEvents& target = window;
    constexpr TimerId kTimer{77};
    EXPECT_TRUE(target.OnTargetTimer(kTimer));
    EXPECT_EQ(window.timers, std::vector<TimerId>{kTimer});
}

TEST_F(VTBasicWndTest, ASafePointerWrapsAForeignHandleInABasicWindow) {
    const PlainWindow plain(L"STATIC", WS_POPUP | WS_VISIBLE);
    const VTWndPtr pointer(plain.Get());
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(pointer->IsKindOf("VTBasicWnd"));
    EXPECT_EQ(pointer->GetState(), WndState::Wrapper);
    EXPECT_TRUE(pointer->IsSelfVisible());
    EXPECT_TRUE(pointer->IsTopLevel());
    EXPECT_EQ(pointer->GetWindowClassName().EqualsNoCase(L"Static"), true);
    EXPECT_EQ(pointer->GetText(), L"plain");
}

TEST_F(VTBasicWndTest, StyleChangesReportWhetherAnythingChangedAndKeepTheCachedFlags) {
    const PlainWindow plain;
    VTBasicWnd window;
    window.AttachHWND(plain.Get());
    EXPECT_FALSE(window.ModifyStyle(0, WS_POPUP, SWP_FRAMECHANGED));
    EXPECT_TRUE(window.ModifyStyle(0, WS_VISIBLE, 0));
    EXPECT_TRUE(window.IsSelfVisible());
    EXPECT_TRUE(window.ModifyExStyle(0, WS_EX_TOOLWINDOW, 0));
    EXPECT_TRUE(window.GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(window.IsSelfVisible());
    EXPECT_TRUE(window.ModifyStyle(WS_VISIBLE, 0, 0));
    EXPECT_FALSE(window.IsSelfVisible());
}

TEST_F(VTBasicWndTest, TheTopFlagRaisesAWindowAndHidingGoesThroughHide) {
    const PlainWindow lower(L"STATIC", WS_POPUP | WS_VISIBLE);
    const PlainWindow upper(L"STATIC", WS_POPUP | WS_VISIBLE);
    const auto isAbove = [](HWND window, HWND other) {
        for (HWND next = GetWindow(window, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
            if (next == other) return true;
        }
        return false;
    };
    ASSERT_TRUE(isAbove(upper.Get(), lower.Get()));

    VTBasicWnd window;
    window.AttachHWND(lower.Get());
    EXPECT_TRUE(window.SetWindowPos({10, 20, 110, 70}, SWP_NOACTIVATE, {}));
    EXPECT_TRUE(isAbove(upper.Get(), lower.Get())) << "no place in the z-order keeps the window's own";
    EXPECT_TRUE(window.SetWindowPos({10, 20, 110, 70}, kSwpTop | SWP_NOACTIVATE, {}));
    EXPECT_TRUE(isAbove(lower.Get(), upper.Get()));
    EXPECT_EQ(window.GetWindowRect(), (RECT{10, 20, 110, 70}));
    EXPECT_EQ(window.GetPositionCount(), 2);

    EXPECT_TRUE(window.SetWindowPos({10, 20, 110, 70}, SWP_HIDEWINDOW, {}));
    EXPECT_FALSE(window.IsSelfVisible());
    EXPECT_FALSE(IsWindowVisible(lower.Get()));
    EXPECT_TRUE(window.SetWindowPos({10, 20, 110, 70}, SWP_SHOWWINDOW | SWP_NOACTIVATE, {}));
    EXPECT_TRUE(IsWindowVisible(lower.Get()));
}

/// A windowless panel at 20,20 to 70,70 in a top-level window, for children that it cuts.
class WindowlessPanelTest : public VTBasicWndTest {
protected:
    WindowlessPanelTest() {
        host.handle = hostWindow.Get();
        host.CreateTopLevel({100, 100, 300, 300});
        panel.Create(&host, {20, 20, 70, 70});
    }

    /// A Win32 child of the host, for a basic window in the panel.
    PlainWindow MakeChild() const {
        return PlainWindow(L"STATIC", WS_CHILD | WS_VISIBLE, hostWindow.Get(), {0, 0, 10, 10});
    }

    const PlainWindow hostWindow{L"STATIC", WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 300, 300}};
    TestWindow::Log log;
    TestWindow host{"host", log};
    TestWindow panel{"panel", log};
};

TEST_F(WindowlessPanelTest, AChildCutByTheEdgeOfItsWindowlessParentGetsARegionUntilItIsInsideAgain) {
    const PlainWindow childWindow = MakeChild();
    VTBasicWnd child;
    child.AttachHWND(childWindow.Get());
    child.SetParent(&panel);
    const auto region = [&] { return RegionBox(childWindow.Get()); };

    // In the panel at 30,30 to 70,70: only its first 20 by 20 pixels lie inside the panel.
    child.SetWindowPos({30, 30, 70, 70}, SWP_NOACTIVATE, {});
    EXPECT_EQ(child.GetRectInParent(), (RECT{30, 30, 70, 70}));
    EXPECT_EQ(region(), (RECT{0, 0, 20, 20}));

    child.SetWindowPos({5, 5, 25, 25}, SWP_NOACTIVATE, {});
    EXPECT_EQ(region(), (RECT{-1, -1, -1, -1}));
}

TEST_F(WindowlessPanelTest, ANewHandleWhereTheLastOneWasIsCutAgain) {
    const PlainWindow firstWindow = MakeChild();
    const PlainWindow secondWindow = MakeChild();
    VTBasicWnd child;
    child.SetParent(&panel);
    for (const PlainWindow* window : {&firstWindow, &secondWindow}) {
        child.AttachHWND(window->Get());
        // Half outside the panel, as in the test above.
        child.SetWindowPos({30, 30, 70, 70}, SWP_NOACTIVATE, {});
        EXPECT_EQ(RegionBox(window->Get()), (RECT{0, 0, 20, 20}));
    }
}

TEST_F(VTBasicWndTest, AnUnchangedRestoredSizeIsNoNewsButAMaximisedOneIs) {
    const PlainWindow plain;
    CountingWnd window;
    window.AttachHWND(plain.Get());
    window.OnSize(SIZE_RESTORED, 40, 30, false);
    window.OnSize(SIZE_RESTORED, 40, 30, false);
    EXPECT_EQ(window.sizeChanges, 1);
    window.OnSize(SIZE_MAXIMIZED, 40, 30, false);
    EXPECT_EQ(window.sizeChanges, 2);
}

TEST_F(VTBasicWndTest, ShowingInsideAHiddenWindowlessControlHidesAndOnlyTheFirstRealShowIsAnnounced) {
    const PlainWindow hostWindow(L"STATIC", WS_POPUP | WS_VISIBLE);
    const PlainWindow childWindow(L"STATIC", WS_CHILD, hostWindow.Get());
    TestWindow::Log log;
    TestWindow panel("panel", log);
    CountingWnd child;
    child.AttachHWND(childWindow.Get());
    child.SetParent(&panel);

    panel.SetVisibleFlag(false);
    child.ShowWindow(SW_SHOW);
    EXPECT_FALSE(IsWindowVisible(childWindow.Get()));
    EXPECT_EQ(child.firstShows, 0);

    panel.SetVisibleFlag(true);
    child.ShowWindow(SW_SHOW);
    child.ShowWindow(SW_HIDE);
    child.ShowWindow(SW_SHOW);
    EXPECT_TRUE(child.IsSelfVisible());
    EXPECT_EQ(child.firstShows, 1);
}

TEST_F(VTBasicWndTest, TheTextOfAListBoxIsItsSelectedItemAndEmptyWithoutOne) {
    const PlainWindow list(L"ListBox", WS_POPUP);
    for (const wchar_t* item : {L"first", L"second"}) {
        SendMessageW(list.Get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    const VTWndPtr window(list.Get());
    EXPECT_EQ(window->GetText(), L"");
    SendMessageW(list.Get(), LB_SETCURSEL, 1, 0);
    EXPECT_EQ(window->GetText(), L"second");
}

TEST_F(VTBasicWndTest, OnlyTabAndTheArrowsAreAskedForAndReturnNeverIs) {
    const PlainWindow edit(L"EDIT", WS_POPUP | ES_MULTILINE);
    const VTWndPtr window(edit.Get());
    ASSERT_TRUE(SendMessageW(edit.Get(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    EXPECT_TRUE(window->WantsKey(VK_LEFT));
    EXPECT_TRUE(window->WantsKey(VK_DOWN));
    EXPECT_FALSE(window->WantsKey(VK_RETURN));
}

TEST_F(VTBasicWndTest, ARectangleThatCoversTheClientAreaInvalidatesJustThat) {
    const PlainWindow plain(L"STATIC", WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 200, 180});
    const VTWndPtr window(plain.Get());
    const auto updateRect = [&] {
        RECT update{};
        GetUpdateRect(plain.Get(), &update, FALSE);
        ValidateRect(plain.Get(), nullptr);
        return update;
    };
    ValidateRect(plain.Get(), nullptr);
    const RECT beyond{-10, -10, 500, 500};
    EXPECT_TRUE(window->Invalidate(false, &beyond, false));
    EXPECT_EQ(updateRect(), (RECT{0, 0, 100, 80}));
    const RECT part{5, 6, 20, 30};
    EXPECT_TRUE(window->Invalidate(false, &part, false));
    EXPECT_EQ(updateRect(), part);
    const RECT empty{};
    EXPECT_TRUE(window->Invalidate(false, &empty, false));
    EXPECT_EQ(updateRect(), (RECT{0, 0, 100, 80}));
}

TEST_F(VTBasicWndTest, ADisabledParentDisablesItsChildrenOnlyWhenAncestorsAreAsked) {
    const PlainWindow parent(L"STATIC", WS_POPUP | WS_VISIBLE | WS_DISABLED);
    const PlainWindow child(L"STATIC", WS_CHILD | WS_VISIBLE | WS_TABSTOP, parent.Get(), {0, 0, 20, 20});
    const VTWndPtr window(child.Get());
    EXPECT_TRUE(window->IsEnabled(/*ancestors=*/false));
    EXPECT_FALSE(window->IsEnabled(/*ancestors=*/true));
    EXPECT_TRUE(window->CanTakeFocus());
    EnableWindow(child.Get(), FALSE);
    EXPECT_FALSE(window->CanTakeFocus());
}

TEST_F(VTBasicWndTest, ACaptionCountsIntoTheFrameMargins) {
    const PlainWindow framed(L"STATIC", WS_POPUP | WS_CAPTION);
    const RECT margins = VTWndPtr(framed.Get())->GetFrameMargins();
    EXPECT_GT(margins.top, margins.bottom);
    EXPECT_GT(margins.left, 0);
}

TEST_F(VTBasicWndTest, ForcingTheForegroundLeavesTheWindowAsTopmostAsItWas) {
    const PlainWindow plain(L"STATIC", WS_POPUP | WS_VISIBLE);
    VTBasicWnd window;
    window.AttachHWND(plain.Get());
    window.BringToForeground(/*force=*/true);
    EXPECT_EQ(GetForegroundWindow(), plain.Get());
    EXPECT_FALSE(window.GetExStyle() & WS_EX_TOPMOST);
}

}  // namespace
