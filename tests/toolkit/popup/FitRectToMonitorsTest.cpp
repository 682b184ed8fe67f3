/*
 * Checks how a popup is kept on the screen and which cursor its frame shows. Shifting inside given
 * bounds is tested with fixed numbers; fitting to the real monitors builds on positions relative
 * to the primary one. A rectangle whose centre is on a monitor is shifted, any other is centred on
 * the primary monitor.
 */
#include <gtest/gtest.h>

#include "toolkit/core/Geometry.h"
#include "toolkit/dialogs/VTPopupWnd.h"
#include "toolkit/windows/VTMonitor.h"

namespace {

RECT PrimaryMonitor() {
    VTMonitor monitors;
    return monitors.GetMonitorRect();
}

TEST(ShiftInside, AlignsWithTheEdgeItCrossesAndKeepsTheSize) {
    constexpr RECT kBounds{0, 0, 1000, 800};
    // The third case passes the right edge by 50 and the bottom by 30 and moves back by just that.
    // The last is 1100 by 900 and too large: its right side is 120 outside, so its left goes from
    // 20 to -100.
    const std::pair<RECT, RECT> cases[] = {
        {{10, 10, 110, 60}, {10, 10, 110, 60}},
        {{-50, -20, 50, 30}, {0, 0, 100, 50}},
        {{950, 780, 1050, 830}, {900, 750, 1000, 800}},
        // Too large: an edge that starts outside wins, else the far one.
        {{-10, -10, 1100, 900}, {0, 0, 1110, 910}},
        {{20, 10, 1120, 910}, {-100, -100, 1000, 800}},
    };
    for (const auto& [rect, shifted] : cases) {
        EXPECT_EQ(ShiftInside(rect, kBounds), shifted) << rect.left << "," << rect.top;
    }
}

TEST(FitRectToMonitors, KeepsARectOnScreenAndMovesOneThatSticksOutInside) {
    const RECT monitor = PrimaryMonitor();
    // An empty monitor would make the positions below meaningless.
    ASSERT_FALSE(IsEmpty(monitor));
    const RECT inside = MakeRect(TopLeft(monitor) + POINT{20, 30}, SIZE{200, 100});
    EXPECT_EQ(FitRectToMonitors(inside), inside);

    // Starts 40 pixels left of and above the corner, but its centre is still on the monitor, so it
    // is shifted and not centred.
    const RECT pastTopLeft = Offset(inside, {-60, -70});
    EXPECT_EQ(FitRectToMonitors(pastTopLeft), MakeRect(TopLeft(monitor), SIZE{200, 100}));

    const RECT pastBottomRight = MakeRect(POINT{monitor.right - 150, monitor.bottom - 60}, SIZE{200, 100});
    EXPECT_EQ(FitRectToMonitors(pastBottomRight),
              MakeRect(POINT{monitor.right - 200, monitor.bottom - 100}, SIZE{200, 100}));
}

TEST(FitRectToMonitors, CentresARectWhoseCentreIsOnNoMonitorOnThePrimaryOne) {
    const RECT monitor = PrimaryMonitor();
    const RECT faraway = MakeRect(POINT{monitor.right + 5000, monitor.bottom + 5000}, SIZE{300, 200});
    // Confirms the premise first: a centre on some monitor would lead to shifting instead.
    EXPECT_FALSE(IsOnAnyMonitor(Centre(faraway)));
    EXPECT_TRUE(IsOnAnyMonitor(Centre(monitor)));
    EXPECT_EQ(FitRectToMonitors(faraway), CentredIn(monitor, SIZE{300, 200}));
}

TEST(GetFrameCursor, APopupThatKeepsOneDimensionShowsOnlyTheOther) {
    struct Case {
        ResizeMode mode;
        int hitTest;
        const wchar_t* cursor;
    };
    // With the height kept, a corner can change just the width and shows the horizontal arrows,
    // while the top edge can do nothing and shows the plain arrow. Null is expected where the mode
    // calls for no special cursor, as at the left edge.
    const Case cases[] = {
        {ResizeMode::KeepHeight, HTTOPLEFT, IDC_SIZEWE}, {ResizeMode::KeepHeight, HTBOTTOMRIGHT, IDC_SIZEWE},
        {ResizeMode::KeepHeight, HTTOP, IDC_ARROW},      {ResizeMode::KeepHeight, HTLEFT, nullptr},
        {ResizeMode::KeepWidth, HTTOPRIGHT, IDC_SIZENS}, {ResizeMode::KeepWidth, HTRIGHT, IDC_ARROW},
        {ResizeMode::KeepWidth, HTBOTTOM, nullptr},      {ResizeMode::Free, HTTOPLEFT, nullptr},
        {ResizeMode::Fixed, HTCLIENT, nullptr},
    };
    for (const Case& test : cases) {
        // The IDC_ names are resource numbers in the form of pointers, so comparing the pointers
        // compares the cursors.
        EXPECT_EQ(GetFrameCursor(test.mode, test.hitTest), test.cursor)
            << static_cast<int>(test.mode) << " " << test.hitTest;
    }
}

}  // namespace
