#include <gtest/gtest.h>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"

namespace {

/// Far from wherever the cursor is.
constexpr RECT kOffScreen{20000, 20000, 20100, 20100};
constexpr POINT kPoint{10, 10};
constexpr UINT kLongestDoubleClickMs = 5000;

/// Gives a slow machine all the time there is between the clicks of a sequence.
class ScopedDoubleClickTime {
public:
    explicit ScopedDoubleClickTime(UINT milliseconds) : m_previous(GetDoubleClickTime()) {
        SetDoubleClickTime(milliseconds);
    }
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
    ScopedDoubleClickTime doubleClickTime{kLongestDoubleClickMs};
    TestWindow::Log log;
    std::unique_ptr<TestWindow> window = std::make_unique<TestWindow>("w", log);
};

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

TEST_F(MouseTest, AReleaseTooFarFromThePressIsNoClick) {
    Click(kPoint, {kPoint.x + 9, kPoint.y});
    Click(kPoint, {kPoint.x + 8, kPoint.y});
    Click(kPoint, kPoint);
    EXPECT_EQ(Clicks(), (TestWindow::Log{"w OnLButtonClick 18,10", "w OnLButtonDblClk 10,10"}));
}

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
             const VTWndDeleteProbe probe(&w);
             w.OnMouseMove(kPoint);
             if (!probe.IsDeleted()) w.OnTimer(TimerId::LeavePoll);
         }},
        {"OnTimer 5000", [](TestWindow& w) { w.OnTimer(TimerId::LeavePoll); }},
    };
    for (const auto& [event, act] : cases) {
        window = std::make_unique<TestWindow>("w", log);
        window->CreateTopLevel(kOffScreen);
        window->during[event] = [this] { window.reset(); };
        act(*window);
        EXPECT_FALSE(window) << event;
    }
}

}  // namespace
