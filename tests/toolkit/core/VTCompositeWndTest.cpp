/*
 * Tests a host window that manages windowless controls: it routes mouse events, context menus and
 * timers to them, owns some of them, lays them out and paints them. The windows write the calls
 * they receive into one shared log, each with its arguments, so the order of the entries shows the
 * path of an event and the coordinates show the translation into the control's own space. Hooks in
 * `during` delete windows from inside a handler, to check that the host does not go on using
 * itself or a control afterwards. Control timers run on timers of the host, whose `timers` map
 * shows which ids are taken and at what rate.
 */
#include <gtest/gtest.h>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"

namespace {

constexpr TimerId kFirstHostTimer = TimerId::FirstControlTimer;
constexpr TimerId kSecondHostTimer{6001};

/// A host at 100, 100 on the screen with two controls that overlap: `lower` at 10..60, `upper` at 30..90.
class CompositeTest : public testing::Test {
protected:
    // The order of creation matters: `upper` comes later in the host's list, so it lies on top
    // where the two overlap, from 30 to 60 on both axes. The rectangles of the controls are
    // relative to the host, not to the screen.
    CompositeTest() {
        host->control = false;
        host->CreateTopLevel({100, 100, 300, 300});
        lower->Create(host.get(), {10, 10, 60, 60});
        upper->Create(host.get(), {30, 30, 90, 90});
    }

    LeakCheck leaks;
    TestWindow::Log log;
    std::unique_ptr<TestWindow> host = std::make_unique<TestWindow>("host", log);
    std::unique_ptr<TestWindow> lower = std::make_unique<TestWindow>("lower", log);
    std::unique_ptr<TestWindow> upper = std::make_unique<TestWindow>("upper", log);
};

TEST_F(CompositeTest, TheTopmostControlUnderThePointGetsThePress) {
    host->OnLButtonDown({40, 40});
    host->OnLButtonDown({15, 15});
    host->OnLButtonDown({150, 150});
    // The host sees each press first, then the control gets it relative to its own corner. 40,40
    // lies in both controls and goes to `upper` as 40 - 30 = 10; 15,15 lies in `lower` alone and
    // arrives as 5,5; 150,150 lies in neither.
    EXPECT_EQ(log, (TestWindow::Log{"host OnLButtonDown 40,40", "upper OnLButtonDown 10,10", "host OnLButtonDown 15,15",
                                    "lower OnLButtonDown 5,5", "host OnLButtonDown 150,150"}));
    EXPECT_EQ(host->ControlFromPoint({40, 40}, InputKind::Click, false, false), upper.get());
    EXPECT_EQ(host->GetCursor({40, 40}), CursorId::Hand);
    EXPECT_EQ(host->GetCursor({150, 150}), CursorId::OfClass);
}

TEST_F(CompositeTest, AHiddenOrDisabledControlIsPassedOver) {
    upper->enabled = false;
    EXPECT_EQ(host->ControlFromPoint({40, 40}, InputKind::Click, false, false), lower.get());
    lower->SetVisibleFlag(false);
    EXPECT_EQ(host->ControlFromPoint({40, 40}, InputKind::Click, false, false), nullptr);
}

TEST_F(CompositeTest, TheCaptureControlGetsEveryMouseEvent) {
    host->SetCaptureControl(lower.get());
    EXPECT_TRUE(host->capture);
    // The point is far outside `lower`, yet capture sends the move there, as 150 - 10 = 140. Entry
    // 0 of the log is the host's own.
    host->OnMouseMove({150, 150});
    EXPECT_EQ(log.at(1), "lower OnMouseMove 140,140");
    host->SetCaptureControl(nullptr);
    EXPECT_FALSE(host->capture);
    log.clear();
    host->OnMouseMove({151, 151});
    EXPECT_EQ(log, (TestWindow::Log{"host OnMouseMove 151,151"}));
}

TEST_F(CompositeTest, AClickOnAControlIsNotAClickOfTheHost) {
    host->OnLButtonDown({40, 40});
    host->OnLButtonUp({40, 40});
    host->OnLButtonDown({150, 150});
    host->OnLButtonUp({150, 150});
    // Keeps only the click entries, since the presses and releases are logged as well.
    const TestWindow::Log clicks = [&] {
        TestWindow::Log found;
        for (const std::string& entry : log) {
            if (entry.find("Click") != std::string::npos) found.push_back(entry);
        }
        return found;
    }();
    EXPECT_EQ(clicks, (TestWindow::Log{"upper OnLButtonClick 10,10", "host OnLButtonClick 150,150"}));
}

TEST_F(CompositeTest, AContextMenuGoesToTheControlUnderItsScreenPoint) {
    // The points are in screen coordinates and are logged unconverted. With the host at 100,100,
    // 115,115 is 15,15 inside it and hits `lower`; 250,250 is 150,150 and hits no control, so the
    // answer is false although the host was called.
    EXPECT_TRUE(host->OnContextMenu({}, {115, 115}));
    EXPECT_FALSE(host->OnContextMenu({}, {250, 250}));
    EXPECT_EQ(log, (TestWindow::Log{"host OnContextMenu 115,115", "lower OnContextMenu 115,115",
                                    "host OnContextMenu 250,250"}));
}

TEST_F(CompositeTest, AHostDeletedByItsControlsHandlerIsLeftAlone) {
    for (const char* event : {"OnLButtonDown", "OnLButtonUp", "OnMouseMove", "OnContextMenu"}) {
        // Each event needs a new host, as the hook deletes the one before, and `upper` has to be
        // created in it again.
        host = std::make_unique<TestWindow>("host", log);
        host->CreateTopLevel({100, 100, 300, 300});
        upper->Create(host.get(), {30, 30, 90, 90});
        upper->during[event] = [&] { host.reset(); };
        // The hook resets `host` while the call is still running, so the call goes through a plain
        // pointer.
        TestWindow* target = host.get();
        if (event == std::string("OnContextMenu")) {
            // The same spot as 40,40 in the other branches, given on the screen: 100 + 40 = 140.
            target->OnContextMenu({}, {140, 140});
        } else if (event == std::string("OnMouseMove")) {
            target->OnMouseMove({40, 40});
        } else if (event == std::string("OnLButtonUp")) {
            target->OnLButtonUp({40, 40});
        } else {
            target->OnLButtonDown({40, 40});
        }
        EXPECT_FALSE(host) << event;
        upper->during.clear();
    }
}

TEST_F(CompositeTest, ControlTimersTakeTheLowestFreeHostTimer) {
    host->SetControlTimer(lower.get(), TimerId{1}, 100);
    host->SetControlTimer(upper.get(), TimerId{1}, 200);
    EXPECT_EQ(host->timers, (std::map<TimerId, UINT>{{kFirstHostTimer, 100}, {kSecondHostTimer, 200}}));

    // The same control and id again: the running host timer gets the new rate and no second one is
    // taken.
    host->SetControlTimer(lower.get(), TimerId{1}, 50);
    EXPECT_EQ(host->timers.at(kFirstHostTimer), 50u);
    EXPECT_TRUE(host->KillControlTimer(lower.get(), TimerId{1}));
    EXPECT_FALSE(host->KillControlTimer(lower.get(), TimerId{1}));
    // Killing the timer of `lower` freed the first host timer, so this one gets it, ahead of the
    // older timer of `upper`.
    host->SetControlTimer(upper.get(), TimerId{2}, 300);
    EXPECT_EQ(host->timers, (std::map<TimerId, UINT>{{kFirstHostTimer, 300}, {kSecondHostTimer, 200}}));

    // The host translates its own id back into the id the control chose: the second host timer is
    // timer 1 of `upper`, the first is now its timer 2.
    host->OnTimer(kSecondHostTimer);
    host->OnTimer(kFirstHostTimer);
    EXPECT_EQ(log, (TestWindow::Log{"upper OnTimer 1", "upper OnTimer 2"}));
}

TEST_F(CompositeTest, TheThousandAndFirstControlTimerIsNotStarted) {
    constexpr int kControlTimers = 1000;
    // The loop includes its upper bound, so it makes 1001 requests. Ids 0 to 999 use up the host
    // timers, and id 1000 gets none, which is why killing it fails below.
    for (int id = 0; id <= kControlTimers; ++id) host->SetControlTimer(lower.get(), TimerId(id), 10);
    EXPECT_EQ(host->timers.size(), size_t{kControlTimers});
    EXPECT_EQ(host->timers.rbegin()->first, TimerId::LastControlTimer);
    EXPECT_FALSE(host->KillControlTimer(lower.get(), TimerId(kControlTimers)));
}

TEST_F(CompositeTest, AnUnclaimedControlTimerIsStopped) {
    constexpr TimerId kStale{6500};
    host->SetTimer(kStale, 10);
    host->OnTimer(kStale);
    EXPECT_FALSE(host->timers.contains(kStale));

    // Also one whose control has been deleted without being removed.
    host->SetControlTimer(upper.get(), TimerId{1}, 10);
    upper.reset();
    host->OnTimer(kFirstHostTimer);
    EXPECT_TRUE(host->timers.empty());
    // A null control matches no timer, not even one left over from a control that has been
    // deleted.
    EXPECT_FALSE(host->KillControlTimer(nullptr, TimerId{1}));
}

TEST_F(CompositeTest, AHostDeletedByAControlsTimerIsLeftAlone) {
    host->SetControlTimer(upper.get(), TimerId{1}, 10);
    // The hook's key includes the timer id, as the log entry does.
    upper->during["OnTimer 1"] = [&] { host.reset(); };
    host->OnTimer(kFirstHostTimer);
    EXPECT_FALSE(host);
}

TEST_F(CompositeTest, RemovingAnOwnedControlDestroysAndDeletesIt) {
    // A plain `new`, because the host takes ownership and deletes the control when it is removed.
    auto* owned = new TestWindow("owned", log);
    owned->Create(host.get(), {0, 0, 5, 5}, /*owned=*/true);
    host->SetControlTimer(owned, TimerId{1}, 10);
    host->SetCaptureControl(owned);
    // Turns null when the window is deleted, so it can still be tested after `owned` itself has
    // become dangling.
    const VTWndPtr pointer(owned);
    EXPECT_TRUE(host->RemoveControl(pointer));
    EXPECT_FALSE(pointer);
    EXPECT_EQ(log, (TestWindow::Log{"owned Destroy"}));
    EXPECT_TRUE(host->timers.empty());
    EXPECT_EQ(host->GetCaptureControl(), nullptr);
    EXPECT_FALSE(host->capture);
    EXPECT_FALSE(host->RemoveControl(pointer));

    // One that is not owned stays.
    EXPECT_TRUE(host->RemoveControl(lower.get()));
    EXPECT_EQ(host->FindControl(lower.get()), -1);
    EXPECT_EQ(lower->GetState(), WndState::Created);
}

TEST_F(CompositeTest, RemovingAControlRemovesTheLabelsBeforeIt) {
    // Makes `lower` a label of `upper`, so removing `upper` alone empties the whole list.
    host->AttachLabel(upper.get(), lower.get(), LabelKind::Left);
    EXPECT_TRUE(host->RemoveControl(upper.get()));
    EXPECT_EQ(host->FindControl(upper.get()), -1);
    EXPECT_EQ(host->FindControl(lower.get()), -1);
    EXPECT_TRUE(host->GetControls().empty());
}

TEST_F(CompositeTest, AControlThatDeletesItselfWhileDestroyedIsDeletedOnce) {
    auto* owned = new TestWindow("owned", log);
    owned->Create(host.get(), {0, 0, 5, 5}, /*owned=*/true);
    // The control is gone before the host gets to delete it, so the host has to notice that and
    // not delete it again.
    owned->during["Destroy"] = [owned] { DeleteWindow(owned); };
    EXPECT_TRUE(host->RemoveControl(owned));
}

TEST_F(CompositeTest, AMovedControlTakesItsTimersAndOwnershipAlong) {
    TestWindow other("other", log);
    other.CreateTopLevel({0, 0, 100, 100});
    auto* owned = new TestWindow("owned", log);
    owned->Create(host.get(), {0, 0, 5, 5}, /*owned=*/true);
    host->SetControlTimer(owned, TimerId{7}, 70);
    // Restarted at another rate, as a button's auto-repeat does after its first delay.
    host->SetControlTimer(owned, TimerId{7}, 35);

    EXPECT_TRUE(host->MoveControl(owned, &other));
    EXPECT_EQ(owned->GetParent().Get(), &other);
    EXPECT_EQ(host->FindControl(owned), -1);
    EXPECT_EQ(other.FindControl(owned), 0);
    EXPECT_TRUE(host->timers.empty());
    // The timer is started anew on the other host with the latest rate, 35 rather than the first
    // 70, and takes the lowest timer there.
    EXPECT_EQ(other.timers, (std::map<TimerId, UINT>{{kFirstHostTimer, 35}}));
    // A move must not destroy the control, so nothing has been logged so far.
    EXPECT_TRUE(log.empty());

    // Moving to the host it is already in succeeds. A null destination fails, and so does a
    // control that is no longer in the host asked.
    EXPECT_TRUE(other.MoveControl(owned, &other));
    EXPECT_FALSE(host->MoveControl(lower.get(), nullptr));
    EXPECT_FALSE(host->MoveControl(owned, lower.get()));
    // Ownership went along: it is now the new host whose removal destroys the control.
    EXPECT_TRUE(other.RemoveControl(owned));
    EXPECT_EQ(log, (TestWindow::Log{"owned Destroy"}));
}

TEST_F(CompositeTest, UninitializingDestroysTheOwnedControlsAndStopsTheirTimers) {
    auto* owned = new TestWindow("owned", log);
    owned->Create(host.get(), {0, 0, 5, 5}, /*owned=*/true);
    host->SetControlTimer(lower.get(), TimerId{1}, 10);
    host->Destroy();
    // The host is destroyed first, then the control it owns. `lower` is not owned, so it gets no
    // `Destroy`, but it leaves the list and loses its timer.
    EXPECT_EQ(log, (TestWindow::Log{"host Destroy", "owned Destroy"}));
    EXPECT_TRUE(host->timers.empty());
    EXPECT_EQ(host->FindControl(lower.get()), -1);
    EXPECT_EQ(host->GetState(), WndState::Destroyed);
}

TEST_F(CompositeTest, AHostIsTheParentOfAllBelowIt) {
    TestWindow inner("inner", log);
    inner.Create(upper.get(), {0, 0, 5, 5});
    EXPECT_TRUE(host->IsParentOf(&inner));
    // A window counts as a parent of itself.
    EXPECT_TRUE(host->IsParentOf(host.get()));
    EXPECT_FALSE(lower->IsParentOf(&inner));
    // 31,31 in the host is 1,1 in `upper`, which lies within `inner`. Only a recursive search
    // descends that far.
    EXPECT_EQ(host->ControlFromPoint({31, 31}, InputKind::Click, false, /*recursive=*/true), &inner);
    EXPECT_EQ(host->ControlFromPoint({31, 31}, InputKind::Click, false, /*recursive=*/false), upper.get());
}

TEST_F(CompositeTest, AutoHideHidesTheControlsThatALayoutPassDidNotPlace) {
    host->SetAutoHide(true);
    host->PrepareLayout();
    // Placing a control between `PrepareLayout` and `FinishLayout` is what keeps it from being
    // hidden.
    upper->SetWindowPos({30, 30, 95, 95}, 0, {});
    host->FinishLayout();
    EXPECT_FALSE(lower->IsSelfVisible());
    EXPECT_TRUE(upper->IsSelfVisible());
}

}  // namespace

namespace {

/// The colour of each pixel of a row, "." for white, "l" and "u" for the two controls.
std::string Row(IVTCanvas& canvas, int y) {
    std::string row;
    for (int x = 0; x < canvas.GetWidth(); ++x) {
        // The mask drops the top byte, so only red, green and blue are compared.
        const COLORREF colour = canvas.GetPixel(x, y) & 0xFFFFFF;
        row += colour == RGB(255, 255, 255) ? '.'
               : colour == RGB(255, 0, 0)   ? 'l'
               : colour == RGB(0, 0, 255)   ? 'u'
                                            : '?';
    }
    return row;
}

TEST_F(CompositeTest, ControlsArePaintedInListOrderInsideTheClip) {
    CGDIBuffer buffer;
    ASSERT_TRUE(buffer.Prepare(12, 4, nullptr));
    IVTCanvas& canvas = *buffer.GetCanvas();
    canvas.FillRect({0, 0, 12, 4}, RGB(255, 255, 255), kOpaque);
    // Ends one column short of the buffer, so column 11 has to stay white even though `upper`
    // reaches to 13.
    canvas.SetClipRect({0, 0, 11, 4});
    lower->rect_ = {1, 0, 6, 4};
    lower->fill = RGB(255, 0, 0);
    upper->rect_ = {4, 1, 13, 3};
    upper->fill = RGB(0, 0, 255);
    // The point 5,2 is passed on relative to each control: 4,2 in `lower`, which starts at 1,0,
    // and 1,1 in `upper`, which starts at 4,1.
    host->DrawControls(buffer, {0, 0, 12, 4}, {5, 2});

    EXPECT_EQ(Row(canvas, 0), ".lllll......");
    // `lower` covers columns 1 to 5, but `upper` is painted later and takes over from 4 up to the
    // clip's edge at 10.
    EXPECT_EQ(Row(canvas, 2), ".llluuuuuuu.");
    EXPECT_EQ(log, (TestWindow::Log{"lower OnDraw 5x4 4,2", "upper OnDraw 9x2 1,1"}));
    // Each control is painted with a shifted origin, which has to be back at 0,0 afterwards.
    EXPECT_EQ(canvas.GetOrigin(), (POINT{}));

    // Neither a hidden control nor a window that is not a control is painted.
    log.clear();
    lower->SetVisibleFlag(false);
    upper->control = false;
    host->DrawControls(buffer, {0, 0, 12, 4}, {5, 2});
    EXPECT_TRUE(log.empty());
}

}  // namespace
