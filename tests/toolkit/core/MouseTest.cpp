/*
 * Checks how a window turns raw mouse messages into clicks, double and triple clicks, and into the
 * cursor's entering and leaving. The tests call the message handlers directly and compare the log
 * that the window writes. Click sequences depend on the system's double-click time, so the fixture
 * raises it for the length of a test and restores it afterwards. Leaving is found by a timer that
 * polls, which the tests fire by hand. The last test deletes the window from inside its own
 * handlers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/system/VTTimer.h"
#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"
#include "toolkit/core/WndServices.h"

namespace {

/// Far from wherever the cursor is.
constexpr RECT kOffScreen{20000, 20000, 20100, 20100};
constexpr POINT kPoint{10, 10};
constexpr UINT kLongestDoubleClickMs = 5000;

/// Gives a slow machine all the time there is between the clicks of a sequence.
class ScopedDoubleClickTime {
public:
    // The old value is read before the new one is set. The setting belongs to the system and not
    // to this process, so it has to be put back.
    explicit ScopedDoubleClickTime(UINT milliseconds) : m_previous(GetDoubleClickTime()) {
        SetDoubleClickTime(milliseconds);
    }
    // A copy would restore the time a second time, possibly in the wrong order.
    ScopedDoubleClickTime(const ScopedDoubleClickTime&) = delete;
    ScopedDoubleClickTime& operator=(const ScopedDoubleClickTime&) = delete;
    ~ScopedDoubleClickTime() { SetDoubleClickTime(m_previous); }

private:
    UINT m_previous;
};

class MouseTest : public testing::Test {
protected:
    MouseTest() { window->CreateTopLevel(kOffScreen); }

    /// The entries of the log that name a click.
    TestWindow::Log Clicks() const {
        TestWindow::Log clicks;
        for (const std::string& entry : log) {
            // Two patterns are needed because "DblClk" does not contain "Click", while the single
            // and triple clicks do.
            if (entry.find("Click") != std::string::npos || entry.find("DblClk") != std::string::npos) {
                clicks.push_back(entry);
            }
        }
        return clicks;
    }

    void Click(POINT down, POINT up) {
        window->OnLButtonDown(down);
        window->OnLButtonUp(up);
    }

    LeakCheck leaks;
    // Set before the window exists and restored after it is gone, as members are destroyed in
    // reverse order.
    ScopedDoubleClickTime doubleClickTime{kLongestDoubleClickMs};
    TestWindow::Log log;
    std::unique_ptr<TestWindow> window = std::make_unique<TestWindow>("w", log);
};

// Four clicks give three entries: the fourth click of a quick sequence is not reported as any kind
// of click.
TEST_F(MouseTest, QuickClicksCountUpToThree) {
    for (int click = 0; click < 4; ++click) Click(kPoint, kPoint);
    EXPECT_EQ(Clicks(),
              (TestWindow::Log{"w OnLButtonClick 10,10", "w OnLButtonDblClk 10,10", "w OnLButtonTripleClick 10,10"}));
}

TEST_F(MouseTest, InSingleClickModeEveryClickIsASingleOne) {
    window->SetSingleClickMode(true);
    for (int click = 0; click < 3; ++click) Click(kPoint, kPoint);
    EXPECT_EQ(Clicks(), TestWindow::Log(3, "w OnLButtonClick 10,10"));
}

// A distance of 8 is still a click and 9 is not. The click is reported where the button was
// released, at 18,10. The failed attempt does not count in the sequence, so the next click is a
// single one and the one after it a double.
TEST_F(MouseTest, AReleaseTooFarFromThePressIsNoClick) {
    Click(kPoint, {kPoint.x + 9, kPoint.y});
    Click(kPoint, {kPoint.x + 8, kPoint.y});
    Click(kPoint, kPoint);
    EXPECT_EQ(Clicks(), (TestWindow::Log{"w OnLButtonClick 18,10", "w OnLButtonDblClk 10,10"}));
}

TEST_F(MouseTest, APressAfterTheDoubleClickTimeStartsANewSequence) {
    constexpr UINT kShortestDoubleClickMs = 50;
    // Nested inside the fixture's setting. It ends first and puts the fixture's time back, and the
    // fixture then restores the original.
    const ScopedDoubleClickTime quick(kShortestDoubleClickMs);
    Click(kPoint, kPoint);
    VTTimer sinceClick;
    // Waiting for twice the limit keeps the second press clearly outside the sequence.
    while (sinceClick.GetElapsedMs() <= 2 * kShortestDoubleClickMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Click(kPoint, kPoint);
    EXPECT_EQ(Clicks(), TestWindow::Log(2, "w OnLButtonClick 10,10"));
}

/// A window with a Win32 handle whose message filter takes the double click that a click sequence offers it.
class FilteringWindow : public TestWindow {
public:
    VT_WINDOW_DELETE(FilteringWindow)

    using TestWindow::TestWindow;

    bool PreTranslateMessage(MSG& message) override {
        // Other messages pass through, so only the double click is taken out of the sequence.
        if (message.message != WM_LBUTTONDBLCLK) return false;
        filtered.push_back(message);
        return true;
    }

    std::vector<MSG> filtered;
};

TEST_F(MouseTest, ADoubleClickThatTheFilterTakesIsNotReported) {
    // A child of HWND_MESSAGE is never shown and receives no real input, but it does provide a
    // valid handle.
    const HWND handle = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    FilteringWindow filtering("f", log);
    filtering.CreateTopLevel(kOffScreen);
    filtering.handle = handle;
    WindowRegistry().Register(handle, &filtering);
    // Neither coordinate fits unchanged into an unsigned 16-bit half of lParam, which makes the
    // cut visible: -3 becomes 0xFFFD and 70000 becomes 4464.
    const POINT first{-3, 70000};
    for (int click = 0; click < 2; ++click) {
        filtering.OnLButtonDown(first);
        filtering.OnLButtonUp(first);
    }
    // The registry entry goes first, so that it never refers to a destroyed handle.
    WindowRegistry().Unregister(handle);
    DestroyWindow(handle);

    // The log has the first click with its full coordinates and no double click, because the
    // filter returned true for it.
    EXPECT_EQ(Clicks(), (TestWindow::Log{"f OnLButtonClick -3,70000"}));
    ASSERT_EQ(filtering.filtered.size(), 1u);
    const MSG& offered = filtering.filtered.front();
    EXPECT_EQ(offered.hwnd, handle);
    // Each coordinate of the first press, cut to 16 bits.
    EXPECT_EQ(offered.lParam, MAKELPARAM(0xFFFD, 70000 & 0xFFFF));
    EXPECT_EQ(offered.wParam, 0u);
}

// The second click of the middle or right button is reported as another single click, even within
// the double-click time.
TEST_F(MouseTest, TheOtherButtonsHaveSingleClicksOnly) {
    for (int click = 0; click < 2; ++click) {
        window->OnMButtonDown(kPoint);
        window->OnMButtonUp(kPoint);
        window->OnRButtonDown(kPoint);
        window->OnRButtonUp(kPoint);
    }
    EXPECT_EQ(Clicks(), (TestWindow::Log{"w OnMButtonClick 10,10", "w OnRButtonClick 10,10", "w OnMButtonClick 10,10",
                                         "w OnRButtonClick 10,10"}));
}

// The first move is logged before the entering, and further moves do not enter again. Entering
// starts a poll every 50 ms. While the window has the capture, a poll leaves things as they are;
// without it, the poll finds the real cursor outside the off-screen window, stops the timer and
// reports the leaving.
TEST_F(MouseTest, TheCursorEntersOnceAndLeavesWhenThePollFindsItOutside) {
    window->OnMouseMove(kPoint);
    window->OnMouseMove(kPoint);
    window->OnMouseMove({kPoint.x + 1, kPoint.y});
    EXPECT_EQ(window->timers.at(TimerId::LeavePoll), 50u);

    window->capture = true;
    window->OnTimer(TimerId::LeavePoll);
    window->capture = false;
    window->OnTimer(TimerId::LeavePoll);
    EXPECT_FALSE(window->timers.contains(TimerId::LeavePoll));
    EXPECT_EQ(log, (TestWindow::Log{"w OnMouseMove 10,10", "w OnMouseEnter 10,10", "w OnMouseMove 10,10",
                                    "w OnMouseMove 11,10", "w OnTimer 5000", "w OnTimer 5000", "w OnMouseLeave"}));
}

TEST_F(MouseTest, AWindowDeletedInsideItsOwnHandlerIsLeftAlone) {
    const std::pair<const char*, std::function<void(TestWindow&)>> cases[] = {
        {"OnLButtonClick", [](TestWindow& w) { w.OnLButtonDown(kPoint), w.OnLButtonUp(kPoint); }},
        {"OnRButtonClick", [](TestWindow& w) { w.OnRButtonDown(kPoint), w.OnRButtonUp(kPoint); }},
        {"OnMouseEnter", [](TestWindow& w) { w.OnMouseMove(kPoint); }},
        {"OnMouseLeave",
         [](TestWindow& w) {
             // Leaving needs an earlier entering, hence the move. The probe tells whether the
             // window survived it, as the reference must not be used otherwise.
             const VTWndDeleteProbe probe(&w);
             w.OnMouseMove(kPoint);
             if (!probe.IsDeleted()) w.OnTimer(TimerId::LeavePoll);
         }},
        {"OnTimer 5000", [](TestWindow& w) { w.OnTimer(TimerId::LeavePoll); }},
    };
    for (const auto& [event, act] : cases) {
        window = std::make_unique<TestWindow>("w", log);
        window->CreateTopLevel(kOffScreen);
        // The handler destroys the window while the call made on it is still running.
        window->during[event] = [this] { window.reset(); };
        act(*window);
        // This also proves that the event took place, since otherwise nothing would have reset the
        // pointer.
        EXPECT_FALSE(window) << event;
    }
}

}  // namespace
