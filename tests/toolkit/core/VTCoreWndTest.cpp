/*
 * Tests what a window works out from its own state and its chain of parents: kinds, liveness,
 * visibility, hit tests, coordinates, the window that hosts it, and the user data it holds. The
 * fixture nests three windows, and the tests change the state, flags or rectangle of one of them
 * to see what the control at the bottom then answers. Many queries take a flag that says whether
 * the ancestors count, so they are asked both ways.
 */
#include <gtest/gtest.h>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"

namespace {

// Counts its own deletions in a counter of the test, which has to outlive it.
class TestUserData : public VTWndUserData {
public:
    explicit TestUserData(int& deletions) : m_deletions(deletions) {}
    ~TestUserData() override { ++m_deletions; }

private:
    int& m_deletions;
};

/// A top-level window at 100, 100 on the screen, a panel in it at 10, 20 and a control in the panel at 5, 5.
class CoreWindowTest : public testing::Test {
protected:
    CoreWindowTest() {
        // Parents are created before their children. The offsets add up: the control's corner is
        // at 100 + 10 + 5 = 115 and 100 + 20 + 5 = 125 on the screen. The members are destroyed in
        // the opposite order, the control first.
        top.CreateTopLevel({100, 100, 300, 300});
        panel.Create(&top, {10, 20, 110, 120});
        control.Create(&panel, {5, 5, 45, 25});
    }

    LeakCheck leaks;
    TestWindow::Log log;
    TestWindow top{"top", log};
    TestWindow panel{"panel", log};
    TestWindow control{"control", log};
};

TEST_F(CoreWindowTest, ClassNameAndKinds) {
    EXPECT_STREQ(top.GetClassName(), "VTCompositeWnd");
    top.control = false;
    // Names are matched exactly, including case, and an empty or null name matches nothing.
    // `VTControlWnd` fails only because the `control` flag has just been cleared.
    const std::pair<const char*, bool> kinds[] = {
        {"VTCompositeWnd", true}, {"VTLayoutWnd", true},    {"VTCoreWnd", true},
        {"VTWnd", true},          {"VTCallbackWnd", false}, {"VTPopupWnd", false},
        {"VTControlWnd", false},  {"vtwnd", false},         {"", false},
        {nullptr, false},
    };
    // A null name is replaced in the message, since a null string cannot be streamed.
    for (auto [name, expected] : kinds) EXPECT_EQ(top.IsKindOf(name), expected) << (name ? name : "null");

    EXPECT_TRUE(control.IsWithinKindOf("VTControlWnd", /*ancestors=*/false));
    EXPECT_TRUE(control.IsWithinKindOf("VTControlWnd", /*ancestors=*/true));
    // The control no longer is of that kind itself, so only the search through its ancestors still
    // finds it, in `panel`.
    control.control = false;
    EXPECT_FALSE(control.IsWithinKindOf("VTControlWnd", /*ancestors=*/false));
    EXPECT_TRUE(control.IsWithinKindOf("VTControlWnd", /*ancestors=*/true));
    EXPECT_FALSE(control.IsWithinKindOf("", /*ancestors=*/true));
    EXPECT_FALSE(control.IsWithinKindOf(nullptr, /*ancestors=*/true));
}

TEST_F(CoreWindowTest, DefaultBodiesOfTheTable) {
    EXPECT_EQ(control.DefaultProc(), 0);
    EXPECT_TRUE(control.GetText().IsEmpty());
    EXPECT_TRUE(control.GetWindowClassName().IsEmpty());
    EXPECT_EQ(control.GetMinSize(), kNoSize);
    EXPECT_EQ(control.GetIdealSize({}), kNoSize);
    EXPECT_EQ(control.GetStyle(), 0u);
    EXPECT_EQ(control.SendMessage(WM_USER, 1, 2), 0);
    EXPECT_FALSE(control.PostMessage(WM_USER, 1, 2));
    EXPECT_TRUE(control.IsChild());
    EXPECT_FALSE(control.IsZoomed());
    EXPECT_FALSE(control.ReservedQuery1());
    EXPECT_TRUE(control.ReservedQuery2());
    EXPECT_EQ(control.GetEventTarget(), &control);
    EXPECT_FALSE(control.GetLastActivePopup());
    EXPECT_EQ(control.GetFrameMargins(), RECT{});

    control.Show(true);
    control.Hide();
    EXPECT_EQ(log, (TestWindow::Log{"control ShowWindow 4", "control ShowWindow 0"}));
}

TEST_F(CoreWindowTest, OnlyTheWindowlessAncestorsKeepAWindowAlive) {
    EXPECT_TRUE(control.IsAlive(/*ancestors=*/true));
    // The control's own state is unchanged, so it is dead only when the ancestors are asked too.
    panel.SetState(WndState::Destroying);
    EXPECT_TRUE(control.IsAlive(/*ancestors=*/false));
    EXPECT_FALSE(control.IsAlive(/*ancestors=*/true));
    EXPECT_TRUE(panel.IsDestroyed(/*orDestroying=*/true));
    EXPECT_FALSE(panel.IsDestroyed(/*orDestroying=*/false));

    // One that owns a handle is never asked.
    panel.SetState(WndState::Created);
    // Any value but null marks the window as owning a handle; no real window is behind it. The
    // walk up from the control then stops before `top`, so the state set next does not count.
    top.handle = reinterpret_cast<HWND>(1);
    top.SetState(WndState::NotCreated);
    EXPECT_TRUE(control.IsAlive(/*ancestors=*/true));
    top.handle = nullptr;
}

TEST_F(CoreWindowTest, VisibilityAndInput) {
    EXPECT_TRUE(control.IsVisible(/*ancestors=*/true, /*checkTopLevel=*/true));
    // A minimized top-level window hides the control only for a caller that asks for the top level
    // to be checked.
    top.iconic = true;
    EXPECT_TRUE(control.IsVisible(true, /*checkTopLevel=*/false));
    EXPECT_FALSE(control.IsVisible(false, /*checkTopLevel=*/true));
    top.iconic = false;
    panel.SetVisibleFlag(false);
    EXPECT_TRUE(control.IsVisible(/*ancestors=*/false, false));
    EXPECT_FALSE(control.IsVisible(/*ancestors=*/true, false));
    EXPECT_FALSE(control.AcceptsInput(InputKind::Click, /*ancestors=*/true));
    EXPECT_TRUE(control.AcceptsInput(InputKind::Click, /*ancestors=*/false));
    panel.SetVisibleFlag(true);

    // Left equals right, so the control has no width and does not count as showing, although its
    // visible flag is still set.
    control.rect_ = {5, 5, 5, 25};
    EXPECT_FALSE(control.IsVisible(false, /*checkTopLevel=*/true));
    EXPECT_FALSE(control.IsShowing());

    control.enabled = false;
    control.SetVisibleFlag(false);
    // `InputKind::Any` is accepted even by a window that is both disabled and hidden; the other
    // kinds are not.
    EXPECT_TRUE(control.AcceptsInput(InputKind::Any, true));
    EXPECT_FALSE(control.AcceptsInput(InputKind::Hover, false));
}

TEST_F(CoreWindowTest, CoordinatesBetweenWindowParentAndScreen) {
    EXPECT_EQ(control.GetOrigin(), (POINT{115, 125}));
    // Traced for the point 1,2: to the screen adds 115,125 and from it subtracts the same, giving
    // 1 - 115 = -114 and 2 - 125 = -123. To and from the parent uses the control's position, 5,5.
    const std::pair<void (VTWnd::*)(POINT&) const, POINT> conversions[] = {
        {&VTWnd::ClientToScreen, {116, 127}},
        {&VTWnd::ScreenToClient, {-114, -123}},
        {&VTWnd::ClientToParent, {6, 7}},
        {&VTWnd::ParentToClient, {-4, -3}},
    };
    for (auto [convert, expected] : conversions) {
        // The conversions change the point in place, so each one starts from a new point.
        POINT point{1, 2};
        (control.*convert)(point);
        EXPECT_EQ(point, expected);
    }
    RECT rect{0, 0, 10, 10};
    control.ClientToScreenRect(rect);
    EXPECT_EQ(rect, (RECT{115, 125, 125, 135}));

    POINT point{6, 7};
    // Returns the converted point and also changes the argument.
    EXPECT_EQ(control.MapPointFromParent(point), (POINT{1, 2}));
    EXPECT_EQ(point, (POINT{1, 2}));
}

TEST_F(CoreWindowTest, HostsAndOffsets) {
    EXPECT_FALSE(top.GetHwndHost(/*includeSelf=*/false));
    EXPECT_EQ(top.GetHwndHost(/*includeSelf=*/true).Get(), &top);
    EXPECT_EQ(control.GetTopLevel().Get(), &top);

    // Nothing in this tree owns a handle yet.
    EXPECT_FALSE(control.GetHwndHost(false));
    EXPECT_EQ(control.GetOffsetInHost(), (POINT{}));

    top.handle = reinterpret_cast<HWND>(1);
    top.topLevel = false;
    EXPECT_EQ(control.GetHwndHost(false).Get(), &top);
    // The offset is that of the parent within the host, not of the window itself: `panel` lies
    // directly in `top` and gets 0,0, while the control gets the position of `panel`, 10,20.
    EXPECT_EQ(panel.GetOffsetInHost(), (POINT{}));
    EXPECT_EQ(control.GetOffsetInHost(), (POINT{10, 20}));
    // The control's rectangle moved by that offset: 5 + 10, 5 + 20, 45 + 10 and 25 + 20.
    EXPECT_EQ(control.GetRectInHost(), (RECT{15, 25, 55, 45}));
    EXPECT_TRUE(panel.IsParentHwndHost());
    EXPECT_FALSE(control.IsParentHwndHost());
    top.handle = nullptr;

    // A chain with a window that is not one any more has no top level.
    panel.SetState(WndState::Destroyed);
    top.topLevel = true;
    EXPECT_FALSE(control.GetTopLevel());
}

TEST_F(CoreWindowTest, HitTestsAreInTheClientAreaOfAWindowThatTakesTheInput) {
    // Points are relative to `panel`, where the control spans 5,5 to 45,25. The left and top edges
    // belong to it, the right and bottom ones do not, so 44,24 is the last point inside.
    const std::pair<POINT, bool> points[] = {
        {{5, 5}, true}, {{44, 24}, true}, {{45, 10}, false}, {{10, 25}, false}, {{4, 10}, false}};
    for (auto [point, hit] : points) {
        EXPECT_EQ(control.HitTestInParent(point, InputKind::Click), hit) << point.x << "," << point.y;
    }
    control.enabled = false;
    EXPECT_FALSE(control.HitTest({1, 1}, InputKind::Click));
    EXPECT_TRUE(control.HitTest({1, 1}, InputKind::Any));
}

TEST_F(CoreWindowTest, UserDataIsDeletedWhenReplacedAndWithTheWindow) {
    int deletions = 0;
    {
        TestWindow window("w", log);
        window.SetUserData(new TestUserData(deletions), kHolderOwns);
        window.SetUserData(new TestUserData(deletions), kHolderOwns);
        EXPECT_EQ(deletions, 1);
        TestUserData kept(deletions);
        // Without `kHolderOwns` the window only refers to the object. The owned one it replaces is
        // deleted, which makes two.
        window.SetUserData(&kept, 0);
        EXPECT_EQ(deletions, 2);
        EXPECT_EQ(window.GetUserData(), &kept);
        // `kept` is destroyed before `window`, being declared after it, so the window has to let
        // go of it first. The third deletion counted is `kept` leaving the block.
        window.SetUserData(nullptr, 0);
    }
    EXPECT_EQ(deletions, 3);
}

}  // namespace
