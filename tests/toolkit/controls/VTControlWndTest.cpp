/*
 * Checks the window behaviour of controls through a button that a host window owns: life cycle,
 * rectangles, visibility, repainting, enabling, focus, capture, timers, font and tooltip. The
 * fixture makes a fresh host and button for each test, and the tests drive the button and then
 * read either its own state or what reached the host, such as the invalidated areas and the
 * running timers. Tests that count repaints empty the host's list first, because the steps before
 * them may have added to it.
 */
#include <gtest/gtest.h>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/controls/ControlsHost.h"
#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTStatic.h"

namespace {

// In the host's coordinates, and 80 x 26 in size. The expected rectangles below are derived from
// it.
constexpr RECT kButtonRect{10, 20, 90, 46};

class ControlTest : public testing::Test {
protected:
    ControlTest() {
        button = host->CreateButton(L"Go");
        button->SetWindowPos(kButtonRect, 0, {});
    }

    // Members are destroyed in reverse order, so the leak check outlives the host and its
    // controls, and the log outlives the host that was given it.
    LeakCheck leaks;
    TestWindow::Log log;
    std::unique_ptr<ControlsHost> host = std::make_unique<ControlsHost>(log);
    VTTypedWndPtr<VTButton> button;
};

TEST_F(ControlTest, AHostMakesOwnedControlsThatGoWithIt) {
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetParent(), host.get());
    EXPECT_EQ(host->FindControl(button.Get()), 0);
    EXPECT_EQ(button->GetState(), WndState::Created);
    EXPECT_TRUE(button->IsWindow());
    EXPECT_EQ(button->GetThreadId(), GetCurrentThreadId());
    EXPECT_EQ(button->GetText(), L"Go");
    EXPECT_TRUE(button->HasTabStop());
    EXPECT_EQ(button->GetStyle(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));

    const VTTypedWndPtr<VTStatic> separator = host->CreateSeparator();
    ASSERT_TRUE(separator);
    EXPECT_EQ(separator->GetText(), L"");
    // Masking with both bits proves two things at once: the separator bit is set and the frame bit
    // is not.
    EXPECT_EQ(separator->GetStaticStyle() & (kStaticSeparator | kStaticFrame), kStaticSeparator);

    // The host owns both controls, so they go with it, and the typed pointers must then test false
    // instead of dangling.
    host.reset();
    EXPECT_FALSE(button);
    EXPECT_FALSE(separator);
}

TEST_F(ControlTest, KindsFollowTheClassChain) {
    EXPECT_STREQ(button->GetClassName(), "VTButton");
    for (const char* kind : {"VTButton", "VTButtonBase", "VTControlWnd", "VTCompositeWnd", "VTCoreWnd", "VTWnd"}) {
        EXPECT_TRUE(button->IsKindOf(kind)) << kind;
    }
    // A name from outside the button's own chain has to fail, or a check that accepts everything
    // would pass the loop above.
    EXPECT_FALSE(button->IsKindOf("VTCallbackWnd"));
    VTStatic text;
    EXPECT_TRUE(text.IsKindOf("VTControlWnd"));
    EXPECT_FALSE(text.IsKindOf("VTButtonBase"));
}

TEST_F(ControlTest, ItsRectangleIsInItsParentAndOnTheScreenThroughIt) {
    EXPECT_EQ(button->GetRectInParent(), kButtonRect);
    EXPECT_EQ(button->GetClientRect(), (RECT{0, 0, 80, 26}));
    // The host's client area starts at 100,100 on the screen, so the left edge is 100 + 10 and the
    // top edge 100 + 20.
    EXPECT_EQ(button->GetWindowRect(), (RECT{110, 120, 190, 146}));
    EXPECT_EQ(button->GetPositionCount(), 1);
}

TEST_F(ControlTest, OnlyShowingAndHidingChangeWhetherItIsVisible) {
    // SW_SHOWNORMAL comes straight after SW_HIDE and still expects false: that command leaves the
    // control hidden, while SW_SHOW and SW_SHOWNOACTIVATE bring it back.
    const std::pair<int, bool> commands[] = {
        {SW_HIDE, false}, {SW_SHOWNORMAL, false}, {SW_SHOW, true}, {SW_HIDE, false}, {SW_SHOWNOACTIVATE, true}};
    for (auto [command, visible] : commands) {
        button->ShowWindow(command);
        EXPECT_EQ(button->IsSelfVisible(), visible) << command;
    }

    // Showing wins over hiding.
    button->Hide();
    button->SetWindowPos(kButtonRect, SWP_SHOWWINDOW | SWP_HIDEWINDOW, {});
    EXPECT_TRUE(button->IsSelfVisible());
    button->SetWindowPos(kButtonRect, SWP_HIDEWINDOW, {});
    EXPECT_FALSE(button->IsSelfVisible());
}

TEST_F(ControlTest, HidingAndShowingRepaintWhereItStands) {
    host->invalidated.clear();
    button->Hide();
    button->Hide();
    button->ShowWindow(SW_SHOWNORMAL);
    button->Show(true);
    // Four calls give two repaints. The second Hide and the SW_SHOWNORMAL change nothing, so only
    // the first Hide and the final Show pass on the button's rectangle.
    EXPECT_EQ(host->invalidated, (std::vector{kButtonRect, kButtonRect}));
}

TEST_F(ControlTest, InvalidatingPassesTheAreaUpInTheParentsCoordinates) {
    host->invalidated.clear();
    const RECT overlapping{70, 20, 120, 40};
    EXPECT_TRUE(button->Invalidate(false, &overlapping, false));
    ASSERT_EQ(host->invalidated.size(), 1u);
    // The area is first cut to the button's 80 x 26 client area, which leaves 70,20 to 80,26, and
    // is then moved by the button's position of 10,20.
    EXPECT_EQ(host->invalidated[0], (RECT{80, 40, 90, 46}));

    // An area outside it, or a hidden or empty control, invalidates nothing.
    const RECT outside{200, 200, 210, 210};
    EXPECT_FALSE(button->Invalidate(false, &outside, false));
    button->Hide();
    EXPECT_FALSE(button->Invalidate(false, nullptr, false));
    // The rectangle has no width, and SWP_SHOWWINDOW makes the control visible again, so emptiness
    // alone is the reason for the refusal. The list is cleared afterwards to leave out what the
    // move itself may add.
    button->SetWindowPos({5, 5, 5, 30}, SWP_SHOWWINDOW, {});
    host->invalidated.clear();
    EXPECT_FALSE(button->Invalidate(false, nullptr, false));
    EXPECT_TRUE(host->invalidated.empty());

    // It has a parent and an area, but Create was never called for it.
    VTButton uncreated;
    uncreated.SetParent(host.get());
    uncreated.SetWindowPos(kButtonRect, 0, {});
    EXPECT_FALSE(uncreated.Invalidate(false, nullptr, false));
}

TEST_F(ControlTest, EnablingAsksTheAncestorsOnlyWhenTold) {
    EXPECT_TRUE(button->IsEnabled(true));
    host->enabled = false;
    // With false only the control's own flag counts, so the disabled host makes no difference.
    // With true the host is asked as well.
    EXPECT_TRUE(button->IsEnabled(false));
    EXPECT_FALSE(button->IsEnabled(true));
    host->enabled = true;

    host->invalidated.clear();
    button->Enable(false);
    button->Enable(false);
    EXPECT_FALSE(button->IsEnabled(false));
    // The second Enable(false) changes nothing and therefore repaints nothing.
    EXPECT_EQ(host->invalidated.size(), 1u);
}

TEST_F(ControlTest, TakesTheFocusOnlyWithATabStopAndSomethingToShow) {
    EXPECT_TRUE(button->CanTakeFocus());
    button->Enable(false);
    EXPECT_FALSE(button->CanTakeFocus());
    button->Enable(true);
    button->SetWindowPos({0, 0, 0, 0}, 0, {});
    EXPECT_FALSE(button->CanTakeFocus());

    // The plain base class has an area and a parent here but no tab stop, which is enough to
    // refuse the focus.
    VTControlWnd bare;
    bare.Create(host.get());
    bare.SetWindowPos(kButtonRect, 0, {});
    EXPECT_FALSE(bare.CanTakeFocus());
    bare.Destroy();
}

TEST_F(ControlTest, CaptureAndTimersAreTheParents) {
    button->SetCapture();
    EXPECT_EQ(host->GetCaptureControl(), button.Get());
    EXPECT_TRUE(button->HasCapture());
    EXPECT_TRUE(host->capture);
    button->ReleaseCapture();
    EXPECT_FALSE(button->HasCapture());
    EXPECT_FALSE(host->capture);

    constexpr TimerId kOwnTimer{42};
    EXPECT_TRUE(button->SetTimer(kOwnTimer, 1000));
    // The host runs the timer under an id from its own range for controls, not under the control's
    // 42. The control keeps using its own id to stop it.
    EXPECT_TRUE(host->timers.contains(TimerId::FirstControlTimer));
    EXPECT_TRUE(button->KillTimer(kOwnTimer));
    EXPECT_FALSE(host->timers.contains(TimerId::FirstControlTimer));

    // Without a parent there is no window to run the timer, so both calls report failure.
    VTButton orphan;
    EXPECT_FALSE(orphan.SetTimer(kOwnTimer, 1000));
    EXPECT_FALSE(orphan.KillTimer(kOwnTimer));
}

TEST_F(ControlTest, ATimerMovesWithTheControlToItsNewParent) {
    TestWindow::Log otherLog;
    ControlsHost other(otherLog);
    constexpr TimerId kOwnTimer{42};
    button->SetTimer(kOwnTimer, 1000);
    button->SetParent(&other);
    EXPECT_FALSE(host->timers.contains(TimerId::FirstControlTimer));
    EXPECT_TRUE(other.timers.contains(TimerId::FirstControlTimer));
    // The second host is local and is destroyed at the end of the test, so the button goes back to
    // its owner before that.
    button->SetParent(host.get());
}

TEST_F(ControlTest, DestroyingEndsOnlyACreatedControlAndCreatingAgainStartsOver) {
    EXPECT_TRUE(button->Destroy());
    EXPECT_EQ(button->GetState(), WndState::Destroyed);
    EXPECT_FALSE(button->IsWindow());
    // Destroying twice is allowed: the call still reports success and the state stays Destroyed.
    EXPECT_TRUE(button->Destroy());
    EXPECT_EQ(button->GetState(), WndState::Destroyed);

    EXPECT_TRUE(button->Create(host.get(), L"Again"));
    EXPECT_EQ(button->GetState(), WndState::Created);
    // Creating a control that is already created succeeds too and leaves it created.
    EXPECT_TRUE(button->Create(host.get(), L"Once more"));
    EXPECT_EQ(button->GetState(), WndState::Created);
}

TEST_F(ControlTest, AnOwnedFontIsReleasedWhenItIsReplaced) {
    button->SetFontSpec(12, FW_BOLD, 0);
    IVTFont* bold = button->GetFontObject();
    ASSERT_NE(bold, nullptr);
    VTFontHolder lent;
    button->GetFont(lent);
    EXPECT_EQ(lent.Get(), bold);
    // The holder only borrows the font. The button remains its owner, so the holder must not
    // release it.
    EXPECT_FALSE(lent.IsOwned());
    // The checked heap would catch a font released twice, or one that is never released.
    button->SetFontSpec(14, FW_NORMAL, kFontItalic);
    EXPECT_NE(button->GetFontObject(), nullptr);
}

TEST_F(ControlTest, MovingOverItKeepsItsTooltipText) {
    button->SetTooltipText(L"Starts it");
    button->OnMouseOver({5, 5});
    EXPECT_EQ(button->GetTooltipText({5, 5}), L"Starts it");
}

}  // namespace
