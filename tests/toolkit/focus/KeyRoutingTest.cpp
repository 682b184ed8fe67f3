/*
 * Follows keys and focus through a host whose controls share its one Win32 window. A key arrives
 * at the host, which may first move the focus for Tab and then passes the key to the control that
 * has it. The fixture gives the host a shown, focused handle, creates three controls in tab order
 * and focuses the first. Tests then check the shared log for the order of calls and HasFocus for
 * where the focus ended up.
 */
#include <gtest/gtest.h>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"
#include "toolkit/core/WndServices.h"

namespace {

/// Registers the host for a shown top-level Win32 window, and gives that the focus.
class FocusedHandle {
public:
    // The host is registered before its handle gets the Win32 focus, so that looking up the
    // focused handle finds the host.
    FocusedHandle(HWND handle, TestWindow& host) : m_handle(handle) {
        host.handle = m_handle;
        WindowRegistry().Register(m_handle, &host);
        SetForegroundWindow(m_handle);
        SetFocus(m_handle);
    }
    FocusedHandle(const FocusedHandle&) = delete;
    FocusedHandle& operator=(const FocusedHandle&) = delete;
    // Uses the stored handle and not the host, so it also works after a test has deleted the host.
    // The Win32 window stays for the next test.
    ~FocusedHandle() { WindowRegistry().Unregister(m_handle); }

private:
    HWND m_handle;
};

/// A host with three controls, of which the first has the focus.
class KeyRoutingTest : public testing::Test {
protected:
    /// Showing a window takes a while, so the tests share one.
    static void SetUpTestSuite() {
        s_handle = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 10, 10, 200, 200, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    static void TearDownTestSuite() { DestroyWindow(s_handle); }

    KeyRoutingTest() {
        host->control = false;
        host->CreateTopLevel({10, 10, 210, 210});
        // The order of creation is the order in which Tab visits the controls.
        for (TestWindow* control : {&first, &second, &third}) control->Create(host.get(), {0, 0, 10, 10});
        EXPECT_TRUE(first.SetFocus());
        // Drops what the setup logged, so that a test can compare the whole log with its own
        // events.
        log.clear();
    }

    LeakCheck leaks;
    TestWindow::Log log;
    // The order of these members matters: the host must exist before the handle registers it, and
    // destruction runs backwards, through the controls and the registration to the host and the
    // log.
    std::unique_ptr<TestWindow> host = std::make_unique<TestWindow>("host", log);
    static inline HWND s_handle = nullptr;
    FocusedHandle handle{s_handle, *host};
    TestWindow first{"first", log};
    TestWindow second{"second", log};
    TestWindow third{"third", log};
};

TEST_F(KeyRoutingTest, TabMovesTheFocusAndTheKeyGoesToTheNewlyFocusedControl) {
    host->OnKeyDown(VK_TAB, 1, 0);
    EXPECT_TRUE(second.HasFocus(false, true));
    // 9 is VK_TAB. The second control logs the key, not the first, which shows that the focus
    // moves before the key is passed on.
    EXPECT_EQ(log, (TestWindow::Log{"host OnKeyDown 9", "second OnKeyDown 9"}));

    host->OnKeyDown('A', 1, 0);
    EXPECT_EQ(log.back(), "second OnKeyDown 65");
}

TEST_F(KeyRoutingTest, TheFocusWrapsAroundBothWays) {
    EXPECT_TRUE(host->MoveFocus(/*backwards=*/true));
    EXPECT_TRUE(third.HasFocus(false, true));
    EXPECT_TRUE(host->MoveFocus(/*backwards=*/false));
    EXPECT_TRUE(first.HasFocus(false, true));
}

TEST_F(KeyRoutingTest, WithoutAFocusedControlTabStartsAtTheFirstAndShiftTabOneBeforeTheLast) {
    // Focusing the host itself leaves no control focused.
    EXPECT_TRUE(host->SetFocus());
    EXPECT_TRUE(host->MoveFocus(/*backwards=*/false));
    EXPECT_TRUE(first.HasFocus(false, true));

    EXPECT_TRUE(host->SetFocus());
    EXPECT_TRUE(host->MoveFocus(/*backwards=*/true));
    // The results fit a start at index -1 among three controls: one forward is 0, the first; one
    // backward is -2, which wraps to 1, the second.
    EXPECT_TRUE(second.HasFocus(false, true));
}

/// A control that notes the focus news that it gets, and the window that the last of them named.
class FocusListener : public TestWindow {
public:
    VT_WINDOW_DELETE(FocusListener)

    using TestWindow::TestWindow;

    bool OnSetFocus(VTWndPtr previous) override {
        Record("OnSetFocus");
        // Kept for comparing addresses, and never dereferenced.
        other = previous.Get();
        return TestWindow::OnSetFocus(previous);
    }
    bool OnKillFocus(VTWndPtr next) override {
        Record("OnKillFocus");
        other = next.Get();
        return TestWindow::OnKillFocus(next);
    }

    VTWnd* other = nullptr;
};

TEST_F(KeyRoutingTest, FocusNewsNamesTheWindowThatTheFocusComesFromOrGoesTo) {
    FocusListener from("from", log);
    FocusListener to("to", log);
    from.Create(host.get(), {0, 0, 10, 10});
    to.Create(host.get(), {0, 0, 10, 10});

    EXPECT_TRUE(from.SetFocus());
    // The first control loses the focus here too, but a plain test window does not log focus news.
    EXPECT_EQ(log, (TestWindow::Log{"from OnSetFocus"}));
    EXPECT_EQ(from.other, &first);

    log.clear();
    EXPECT_TRUE(to.SetFocus());
    // The control that loses the focus is told before the one that gains it.
    EXPECT_EQ(log, (TestWindow::Log{"from OnKillFocus", "to OnSetFocus"}));
    // The later news has replaced the earlier: this member named the first control until the focus
    // went on.
    EXPECT_EQ(from.other, &to);
    EXPECT_EQ(to.other, &from);
}

/// A control that keeps the Tab key for itself.
class TabKeeper : public TestWindow {
public:
    VT_WINDOW_DELETE(TabKeeper)

    using TestWindow::TestWindow;

    // Claiming the key stops the host from using it for navigation.
    bool WantsKey(UINT key) const override { return key == VK_TAB; }
};

TEST_F(KeyRoutingTest, AControlThatWantsTabKeepsTheFocusAndGetsTheKey) {
    TabKeeper keeper("keeper", log);
    keeper.Create(host.get(), {0, 0, 10, 10});
    EXPECT_TRUE(keeper.SetFocus());
    host->OnKeyDown(VK_TAB, 1, 0);
    EXPECT_TRUE(keeper.HasFocus(false, true));
    EXPECT_EQ(log, (TestWindow::Log{"host OnKeyDown 9", "keeper OnKeyDown 9"}));
}

/// A windowless host inside another, which says that it is a child as controls do.
class InnerHost : public TestWindow {
public:
    VT_WINDOW_DELETE(InnerHost)

    using TestWindow::TestWindow;

    // WS_CHILD marks this host as part of an outer one, to which it leaves the navigation.
    DWORD GetStyle() const override { return WS_CHILD | WS_VISIBLE; }
};

TEST_F(KeyRoutingTest, TheOuterHostNavigatesOverTheControlsOfTheInnerOnes) {
    InnerHost inner("inner", log);
    inner.control = false;
    inner.Create(host.get(), {0, 0, 50, 50});
    TestWindow nested("nested", log);
    nested.Create(&inner, {0, 0, 10, 10});
    EXPECT_TRUE(third.SetFocus());

    // The inner host declines and leaves the focus where it was, although it has a control to
    // offer.
    EXPECT_FALSE(inner.MoveFocus(/*backwards=*/false));
    EXPECT_TRUE(third.HasFocus(false, true));
    // The outer host's order is first, second, third, nested and then first again. The inner host
    // itself is no stop on the way.
    EXPECT_TRUE(host->MoveFocus(/*backwards=*/false));
    EXPECT_TRUE(nested.HasFocus(false, true));
    EXPECT_TRUE(host->MoveFocus(/*backwards=*/false));
    EXPECT_TRUE(first.HasFocus(false, true));
}

TEST_F(KeyRoutingTest, AControlThatCannotTakeTheFocusIsPassedOver) {
    // Takes the second control out of the tab order, so one step from the first lands on the
    // third.
    second.control = false;
    EXPECT_TRUE(host->MoveFocus(/*backwards=*/false));
    EXPECT_TRUE(third.HasFocus(false, true));
}

TEST_F(KeyRoutingTest, AKeyboardContextMenuGoesToTheFocusedControl) {
    // Win32 gives -1,-1 as the position when a context menu is asked for by keyboard, so the focus
    // and not a point picks the target.
    EXPECT_TRUE(host->OnContextMenu({}, kNoPoint));
    EXPECT_EQ(log, (TestWindow::Log{"host OnContextMenu -1,-1", "first OnContextMenu -1,-1"}));
}

TEST_F(KeyRoutingTest, AHostDeletedByTheFocusedControlsKeyHandlerIsLeftAlone) {
    // Runs inside the first control's handler, while the host's OnKeyDown is still on the call
    // stack. The host must not touch its own members once the control returns.
    first.during["OnKeyDown 65"] = [&] { host.reset(); };
    // A raw pointer makes the call, because the owning pointer is emptied during it.
    TestWindow* target = host.get();
    target->OnKeyDown('A', 1, 0);
    EXPECT_FALSE(host);
}

}  // namespace
