/*
 * Drives buttons and check boxes as a user would, through mouse events sent to the host and keys
 * sent to the control, and compares the callbacks that the host hears. Repeat steps run on real
 * thread timers, so those tests pump messages until enough steps have come. Other tests cover
 * looks, ideal sizes, the choice of a button frame and label text. The last group deletes a
 * control, or the whole host, from inside a callback and checks that the control's handler ends
 * cleanly. Check boxes must be painted before they are clicked, since they ignore clicks until
 * then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "foundation/system/VTModuleLoader.h"
#include "foundation/system/VTProcessInfo.h"
#include "foundation/system/VTTimer.h"
#include "tests/support/LeakCheck.h"
#include "tests/toolkit/controls/ControlsHost.h"
#include "toolkit/controls/ButtonFrame.h"
#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTCheckbox.h"
#include "toolkit/controls/VTStatic.h"
#include "toolkit/core/ButtonMetrics.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/WndServices.h"

namespace {

// The control is 100 wide and 30 high. The host point {20, 25} is {10, 15} in the control's own
// coordinates.
constexpr RECT kControlRect{10, 10, 110, 40};
/// In the host's client coordinates, on the control.
constexpr POINT kOnControl{20, 25};
constexpr POINT kOffControl{200, 150};

class ButtonTest : public testing::Test {
protected:
    // The host already exists here, as its member initializer runs before this body. Whatever the
    // button fires from now on lands in the host's `heard`.
    ButtonTest() {
        button = host->CreateButton(L"Repeat");
        button->SetWindowPos(kControlRect, 0, {});
        host->Listen(*button);
    }

    void Click(const POINT& point) {
        host->OnLButtonDown(point);
        host->OnLButtonUp(point);
    }

    // Members are destroyed from the last to the first: the pointer, the host with its controls,
    // the log that the host refers to, and the leak check at the very end.
    LeakCheck leaks;
    TestWindow::Log log;
    std::unique_ptr<ControlsHost> host = std::make_unique<ControlsHost>(log);
    // The host owns the button. This pointer only follows it and turns empty once the button is
    // destroyed, which the deletion tests rely on.
    VTTypedWndPtr<VTButton> button;
};

TEST_F(ButtonTest, AClickActivatesItAndEveryClickOfAQuickSequenceDoesAgain) {
    Click(kOnControl);
    Click(kOnControl);
    // The second click is another activation and not a double click, unlike on a check box.
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::Activated, CallbackCode::Activated}));
    EXPECT_FALSE(button->HasCapture());
}

TEST_F(ButtonTest, APressThatEndsOutsideIsNoClick) {
    host->OnLButtonDown(kOnControl);
    // The press alone does not change the look; that waits for UpdateState. The point passed to it
    // next is a host coordinate, but {20, 25} also lies within the button's own 100 by 30 area.
    EXPECT_EQ(button->GetVisualState(), VisualState::Normal);
    button->UpdateState(kOnControl);
    EXPECT_EQ(button->GetVisualState(), VisualState::Pressed);
    // The button holds the capture, so it hears the release wherever it is.
    host->OnLButtonUp(kOffControl);
    EXPECT_TRUE(host->heard.empty());
    EXPECT_FALSE(button->HasCapture());
}

TEST_F(ButtonTest, WithoutRepeatTimesAHeldPressFiresOnlyOnRelease) {
    host->OnLButtonDown(kOnControl);
    EXPECT_FALSE(host->timers.contains(TimerId::FirstControlTimer));
    host->OnLButtonUp(kOnControl);
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::Activated}));
}

TEST_F(ButtonTest, HeldDownItRepeatsAfterItsDelayAtItsIntervalAndOnceMoreOnReleaseButIsNotClicked) {
    // With these times the first step is due at 400 ms and the sixth at 400 + 5 * 50 = 650 ms,
    // well within the ten seconds that the message pump allows.
    constexpr int kFirstDelayMs = 400;
    constexpr int kIntervalMs = 50;
    constexpr size_t kSteps = 6;
    // The system's timers run on a coarse clock, so that a step may seem to come this much early.
    constexpr double kTimerSlackMs = 16;
    button->SetRepeatTimes(kFirstDelayMs, kIntervalMs);
    VTTimer sincePress;
    std::vector<double> steps;
    // Steps are timed inside the callback, so the times do not depend on when the pump next checks
    // its condition.
    host->onHeard = [&](CallbackCode code) {
        if (code == CallbackCode::Repeated) steps.push_back(sincePress.GetElapsedMs());
    };

    // Reset directly before the press, so that the first entry of `steps` measures the first delay
    // and nothing of the setup.
    sincePress.Reset();
    host->OnLButtonDown(kOnControl);
    ASSERT_TRUE(PumpMessagesUntil([&] { return steps.size() >= kSteps; }));
    // May be more than six, because the pump empties the message queue before it looks at its
    // condition again. The later counts are therefore relative to this one.
    const int held = static_cast<int>(steps.size());
    EXPECT_EQ(button->GetRepeatCount(), held);
    EXPECT_GE(steps[0], kFirstDelayMs - kTimerSlackMs);
    // Follows the shortest gap. It has to stay below 400 / 2 = 200 ms, which shows that the steps
    // after the first use the interval and not the first delay again.
    double shortestGap = steps[1] - steps[0];
    for (size_t step = 1; step < steps.size(); ++step) {
        const double gap = steps[step] - steps[step - 1];
        // With the slack taken off, a gap must be at least 50 - 16 = 34 ms.
        EXPECT_GE(gap, kIntervalMs - kTimerSlackMs) << step;
        shortestGap = std::min(shortestGap, gap);
    }
    // A loaded machine may hold a step back, but not all of them by this much.
    EXPECT_LT(shortestGap, kFirstDelayMs / 2.0);

    host->OnLButtonUp(kOnControl);
    // The release adds one last step in place of an activation, and it also resets the count and
    // stops the timer.
    EXPECT_EQ(host->CountHeard(CallbackCode::Repeated), held + 1);
    EXPECT_EQ(host->CountHeard(CallbackCode::Activated), 0);
    EXPECT_EQ(button->GetRepeatCount(), 0);
    EXPECT_TRUE(host->timers.empty());
    // However long messages run after the release, no step follows.
    const double released = sincePress.GetElapsedMs();
    // The condition is nothing but time passing, 4 * 50 = 200 ms after the release. A timer left
    // running would have fired several times by then.
    PumpMessagesUntil([&] { return sincePress.GetElapsedMs() > released + 4 * kIntervalMs; });
    EXPECT_EQ(host->CountHeard(CallbackCode::Repeated), held + 1);

    // The next press starts a sequence of its own.
    button->SetRepeatTimes(-1, -1);
    // With negative times the repeat is off, so this release activates the button again.
    Click(kOnControl);
    EXPECT_EQ(host->CountHeard(CallbackCode::Activated), 1);
}

TEST_F(ButtonTest, ARepeatStepThatDeletesTheButtonEndsThePress) {
    button->SetRepeatTimes(10, 10);
    // The button is removed while its own timer step is still on the call stack.
    host->onHeard = [&](CallbackCode) { host->RemoveControl(button); };
    host->OnLButtonDown(kOnControl);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !button; }));
    // The button is gone, so this release must reach nobody. The single Repeated in the list shows
    // that no last step and no activation followed.
    host->OnLButtonUp(kOnControl);
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::Repeated}));
    EXPECT_TRUE(host->timers.empty());
}

TEST_F(ButtonTest, EnterAndSpaceActivateItUnlessThePlayerKeepsSpace) {
    button->OnKeyDown(VK_RETURN, 1, 0);
    button->OnKeyDown(VK_SPACE, 1, 0);
    button->OnKeyDown('A', 1, 0);
    // Three keys were sent and two count: the letter does nothing.
    EXPECT_EQ(host->CountHeard(CallbackCode::Activated), 2);
    EXPECT_TRUE(button->WantsKey(VK_RETURN));
    EXPECT_TRUE(button->WantsKey(VK_SPACE));
    EXPECT_FALSE(button->WantsKey(VK_ESCAPE));

    VTProcessRecord* record = VTProcessInfo::GetInstance().GetRecord();
    ASSERT_NE(record, nullptr);
    constexpr int64_t kPlayerCommand = 5000;
    // The record is shared by the whole process. The old value goes back before the next
    // expectation, so later tests find it unchanged even if that expectation fails.
    const int64_t previous = std::exchange(record->spaceKeyCommand, kPlayerCommand);
    button->OnKeyDown(VK_SPACE, 1, 0);
    button->OnKeyDown(VK_RETURN, 1, 0);
    record->spaceKeyCommand = previous;
    // The count rises from 2 to 3: with a player command set for the space key, only Enter still
    // activates the button.
    EXPECT_EQ(host->CountHeard(CallbackCode::Activated), 3);
}

TEST_F(ButtonTest, OtherButtonsAreToldToTheOwner) {
    host->OnRButtonDown(kOnControl);
    host->OnRButtonUp(kOnControl);
    host->OnMButtonDown(kOnControl);
    host->OnMButtonUp(kOnControl);
    // The presses themselves are not reported, only the releases, and neither button counts as an
    // activation.
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::RightButtonUp, CallbackCode::MiddleButtonUp}));
}

TEST_F(ButtonTest, InHoverItemModeAClickStartsTheHoverActivationInsteadOfActivating) {
    button->SetHoverItemMode(true);
    // The point is in the button's own coordinates: 5 lies within its width of 100, and 500 does
    // not.
    EXPECT_EQ(button->HoverItemAt({5, 5}), button.Get());
    EXPECT_EQ(button->HoverItemAt({500, 5}), nullptr);

    button->Activate();
    EXPECT_TRUE(host->heard.empty());
    // The hover activation runs on a timer of the button, which its host keeps for it.
    EXPECT_FALSE(host->timers.empty());

    // Only the button itself is accepted as its hover item. Passing the host is refused and fires
    // nothing, while the next call fires at once without waiting for the timer.
    EXPECT_FALSE(button->ActivateHoverItem(host.get()));
    EXPECT_TRUE(button->ActivateHoverItem(button.Get()));
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::HoverActivated}));
}

TEST_F(ButtonTest, ItsLookFollowsTheMouseThePressAndTheEnabledFlag) {
    button->UpdateState({5, 5});
    EXPECT_EQ(button->GetVisualState(), VisualState::Over);
    button->UpdateState({500, 5});
    EXPECT_EQ(button->GetVisualState(), VisualState::Normal);
    // A shown press outranks the mouse position, as the point is outside here. The disabled state
    // below outranks both, since the press is still shown and the mouse is inside.
    button->SetShowPressed(true);
    button->UpdateState({500, 5});
    EXPECT_EQ(button->GetVisualState(), VisualState::Pressed);
    button->Enable(false);
    button->UpdateState({5, 5});
    EXPECT_EQ(button->GetVisualState(), VisualState::Disabled);
}

TEST_F(ButtonTest, ADisabledButtonIsNotClicked) {
    button->Enable(false);
    Click(kOnControl);
    EXPECT_TRUE(host->heard.empty());
}

TEST_F(ButtonTest, ItsIdealSizeHoldsItsTextAndAtLeastTheLeastButtonSize) {
    IVTFontFactory* fonts = GetFontFactory();
    ASSERT_NE(fonts, nullptr);
    const SIZE least = Scaled(kMinButtonSize);
    const SIZE padding = Scaled(kButtonTextPadding);
    const SIZE lineHeight = fonts->MeasureText(L"", nullptr, 0, INT_MAX);

    button->SetText(L"");
    const SIZE empty = button->GetIdealSize({});
    EXPECT_EQ(empty.cx, least.cx);
    // The taller of the two wins. A least height of 23 against a line of 15 with 6 of padding
    // gives max(23, 21) = 23.
    EXPECT_EQ(empty.cy, std::max(least.cy, lineHeight.cy + padding.cy));

    const VTString longText = L"A caption far wider than the least width of a button";
    button->SetText(longText);
    const SIZE text = fonts->MeasureText(longText.GetText(), nullptr, 0, INT_MAX);
    // This text is wider than the least width, so the minimum plays no part and the width is
    // exactly the text and its padding.
    EXPECT_EQ(button->GetIdealSize({}).cx, text.cx + padding.cx);

    button->SetMinimumSize(false);
    button->SetText(L"");
    // Without the minimum an empty button asks for no room at all, not even for its padding.
    EXPECT_EQ(button->GetIdealSize({}), (SIZE{0, 0}));
}

TEST(ChooseButtonFrame, StandsInForFramesThatTheImageLacks) {
    struct Case {
        VisualState state;
        int frames;
        ButtonFrame expected;
    };
    const Case cases[] = {
        {VisualState::Pressed, 4, {2, false}}, {VisualState::Disabled, 4, {3, false}},
        {VisualState::Pressed, 2, {1, true}},  {VisualState::Disabled, 2, {0, true}},
        {VisualState::Over, 1, {0, true}},     {VisualState::Normal, 0, {0, true}},
    };
    for (const Case& test : cases) {
        const ButtonFrame frame = ChooseButtonFrame(test.state, test.frames);
        EXPECT_EQ(frame.frame, test.expected.frame) << static_cast<int>(test.state) << " of " << test.frames;
        EXPECT_EQ(frame.dimmed, test.expected.dimmed) << static_cast<int>(test.state) << " of " << test.frames;
    }
}

TEST(GetLabelText, ShowsADoubledAmpersandAsOne) {
    // Pairs are replaced from the left: of three ampersands the first two become one and the third
    // stays, which leaves two. A single ampersand is kept.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Save && Close", L"Save & Close"}, {L"&Open", L"&Open"}, {L"&&&", L"&&"}, {L"", L""}};
    for (auto [text, shown] : cases) EXPECT_EQ(GetLabelText(text), shown) << text;
}

// Check boxes

class CheckboxTest : public testing::Test {
protected:
    // The check box is created on its own and then handed to the host, which owns it from there
    // on. It is left unpainted on purpose, so a test that clicks has to call Paint first.
    CheckboxTest() {
        auto owned = MakeWindow<VTCheckbox>();
        owned->Create(host.get(), L"Use it");
        checkbox = host->AddOwnedControl(std::move(owned));
        checkbox->SetWindowPos(kControlRect, 0, {});
        host->Listen(*checkbox);
    }

    // Draws into a buffer that is thrown away. What counts is that OnDraw has run, after which the
    // check box accepts clicks.
    void Paint() {
        CGDIBuffer buffer;
        ASSERT_TRUE(buffer.Prepare(Width(kControlRect), Height(kControlRect), nullptr));
        checkbox->OnDraw(buffer, checkbox->GetClientRect(), {});
    }

    void Click(const POINT& point) {
        host->OnLButtonDown(point);
        host->OnLButtonUp(point);
    }

    LeakCheck leaks;
    TestWindow::Log log;
    std::unique_ptr<ControlsHost> host = std::make_unique<ControlsHost>(log);
    VTTypedWndPtr<VTCheckbox> checkbox;
};

TEST_F(CheckboxTest, IgnoresClicksUntilItHasBeenPainted) {
    Click(kOnControl);
    EXPECT_EQ(checkbox->GetCheck(), VTCheckbox::kUnchecked);
    EXPECT_TRUE(host->heard.empty());
}

TEST_F(CheckboxTest, AClickTogglesItAndADecidedValueComesFromUndecided) {
    Paint();
    const std::pair<int, int> cases[] = {{VTCheckbox::kUnchecked, VTCheckbox::kChecked},
                                         {VTCheckbox::kChecked, VTCheckbox::kUnchecked},
                                         {VTCheckbox::kIndeterminate, VTCheckbox::kChecked}};
    for (auto [before, after] : cases) {
        checkbox->SetCheck(before);
        // SetCheck itself reports an activation when the value changes, so the list is emptied to
        // leave only what the click fires.
        host->heard.clear();
        Click(kOnControl);
        // Apart in time, so that it is no double click.
        host->ResetClick();
        checkbox->ResetClick();
        EXPECT_EQ(checkbox->GetCheck(), after) << before;
        EXPECT_EQ(host->heard, (std::vector{CallbackCode::Activated})) << before;
    }
}

TEST_F(CheckboxTest, SpaceTogglesIt) {
    // Keys work without a Paint before them, unlike clicks.
    checkbox->OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_EQ(checkbox->GetCheck(), VTCheckbox::kChecked);
    checkbox->OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_EQ(checkbox->GetCheck(), VTCheckbox::kUnchecked);
    EXPECT_EQ(host->CountHeard(CallbackCode::Activated), 2);
}

TEST_F(CheckboxTest, TwoQuickClicksToggleItOnceAndAreADoubleClick) {
    Paint();
    Click(kOnControl);
    Click(kOnControl);
    // The second click is reported as a double click and leaves the value alone; a second toggle
    // would have ended at unchecked.
    EXPECT_EQ(checkbox->GetCheck(), VTCheckbox::kChecked);
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::Activated, CallbackCode::DoubleClicked}));
}

TEST_F(CheckboxTest, SettingTheSameValueTellsNobody) {
    // A new check box is unchecked already, so this call fires nothing. The one activation comes
    // from the change to undecided.
    checkbox->SetCheck(VTCheckbox::kUnchecked);
    checkbox->SetCheck(VTCheckbox::kIndeterminate);
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::Activated}));
}

TEST_F(CheckboxTest, ItsIdealSizeHoldsTheBoxAndTheText) {
    IVTFontFactory* fonts = GetFontFactory();
    ASSERT_NE(fonts, nullptr);
    IVTSkinElement* box = FindSkinElement(kSkinFrameSection, kSkinCheckBox, true);
    ASSERT_NE(box, nullptr);
    const SIZE boxSize = box->GetSize();
    const SIZE text = fonts->MeasureText(L"Use it", nullptr, 0, INT_MAX);
    const SIZE ideal = checkbox->GetIdealSize({});
    // The box and the text stand side by side, so their widths add up, while the taller one sets
    // the height. At a scale of one, a 13 by 13 box and a text of 40 by 15 give 13 + 40 + 4 = 57
    // by 15 + 4 = 19.
    EXPECT_EQ(ideal.cx, text.cx + boxSize.cx + Scaled(4));
    EXPECT_EQ(ideal.cy, std::max(text.cy, boxSize.cy) + Scaled(4));
}

// A control whose owner deletes it from inside its own callback, as a dialog's OK button closes the dialog.

enum class Trigger { Click, Space, Enter };

struct SelfDeletionCase {
    const char* name;
    bool checkbox;
    Trigger trigger;
};

class SelfDeletionTest : public testing::TestWithParam<SelfDeletionCase> {};

TEST_P(SelfDeletionTest, TouchesNothingOfItselfAfterwards) {
    LeakCheck leaks;
    TestWindow::Log log;
    ControlsHost host(log);
    // The common base type lets one test body serve both kinds of control.
    VTTypedWndPtr<VTButtonBase> control;
    if (GetParam().checkbox) {
        auto owned = MakeWindow<VTCheckbox>();
        owned->Create(&host, L"Check");
        control = host.AddOwnedControl(std::move(owned)).Get();
    } else {
        control = host.CreateButton(L"OK").Get();
    }
    control->SetWindowPos(kControlRect, 0, {});
    CGDIBuffer buffer;
    ASSERT_TRUE(buffer.Prepare(Width(kControlRect), Height(kControlRect), nullptr));
    // Needed for the check box, which would ignore the click otherwise; the button is simply
    // treated alike.
    control->OnDraw(buffer, control->GetClientRect(), {});
    host.Listen(*control);
    // Runs inside the control's own handler, so the control no longer exists when the callback
    // returns to it.
    host.onHeard = [&](CallbackCode) { host.RemoveControl(control); };

    switch (GetParam().trigger) {
        case Trigger::Click:
            host.OnLButtonDown(kOnControl);
            host.OnLButtonUp(kOnControl);
            break;
        case Trigger::Space: control->OnKeyDown(VK_SPACE, 1, 0); break;
        case Trigger::Enter: control->OnKeyDown(VK_RETURN, 1, 0); break;
    }
    EXPECT_FALSE(control);
    EXPECT_EQ(host.heard, (std::vector{CallbackCode::Activated}));
    // The press gave the capture to the control, and the host must not keep a pointer to it after
    // the deletion.
    EXPECT_EQ(host.GetCaptureControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ButtonsAndCheckBoxes, SelfDeletionTest,
                         testing::Values(SelfDeletionCase{"ButtonClick", false, Trigger::Click},
                                         SelfDeletionCase{"ButtonSpace", false, Trigger::Space},
                                         SelfDeletionCase{"ButtonEnter", false, Trigger::Enter},
                                         SelfDeletionCase{"CheckboxClick", true, Trigger::Click},
                                         SelfDeletionCase{"CheckboxSpace", true, Trigger::Space}),
                         [](const auto& info) { return std::string(info.param.name); });

// As a dialog's OK button ends the dialog, and its controls with it.
TEST(SelfDeletion, AHostEndedByAClickOnItsControlIsLeftAlone) {
    using MakeControl = VTTypedWndPtr<VTButtonBase> (*)(ControlsHost & host);
    // The functions capture nothing, so they convert to plain function pointers. Each creates a
    // control, hands it to the given host and answers a pointer of the common base type.
    const std::pair<const char*, MakeControl> kinds[] = {
        {"button", [](ControlsHost& host) { return VTTypedWndPtr<VTButtonBase>(host.CreateButton(L"OK").Get()); }},
        {"check box",
         [](ControlsHost& host) {
             auto owned = MakeWindow<VTCheckbox>();
             owned->Create(&host, L"Check");
             return VTTypedWndPtr<VTButtonBase>(host.AddOwnedControl(std::move(owned)).Get());
         }},
        {"clickable text",
         [](ControlsHost& host) {
             auto owned = MakeWindow<VTStatic>();
             owned->Create(&host, L"Click", nullptr);
             owned->SetKind(StaticKind::Clickable);
             owned->SetStaticStyle(kStaticWholeArea);
             return VTTypedWndPtr<VTButtonBase>(host.AddOwnedControl(std::move(owned)).Get());
         }},
    };
    // Each kind gets its own leak check, log and host, because the host does not survive the
    // click.
    for (const auto& [name, make] : kinds) {
        LeakCheck leaks;
        TestWindow::Log log;
        auto host = std::make_unique<ControlsHost>(log);
        const VTTypedWndPtr<VTButtonBase> control = make(*host);
        control->SetWindowPos(kControlRect, 0, {});
        CGDIBuffer buffer;
        ASSERT_TRUE(buffer.Prepare(Width(kControlRect), Height(kControlRect), nullptr));
        control->OnDraw(buffer, control->GetClientRect(), {});
        host->Listen(*control);
        int heard = 0;
        // Resetting the host also destroys the function object that is running, with its captures,
        // so nothing may follow the reset. The count is a local variable because the host's own
        // list goes away with it.
        host->onHeard = [&](CallbackCode) {
            ++heard;
            host.reset();
        };
        // Follows the host without owning it, so that the test can still ask after the click
        // whether it is gone.
        const VTWndPtr watch(host.get());
        host->OnLButtonDown(kOnControl);
        // The release fires the callback, so the host is destroyed while this call on it is still
        // running.
        watch->OnLButtonUp(kOnControl);
        EXPECT_EQ(heard, 1) << name;
        EXPECT_FALSE(watch) << name;
        EXPECT_FALSE(control) << name;
    }
}

TEST(SelfDeletion, ACheckBoxDeletedWhileItsValueIsSetIsLeftAlone) {
    LeakCheck leaks;
    TestWindow::Log log;
    ControlsHost host(log);
    auto owned = MakeWindow<VTCheckbox>();
    owned->Create(&host, L"Check");
    VTTypedWndPtr<VTCheckbox> checkbox = host.AddOwnedControl(std::move(owned));
    checkbox->SetWindowPos(kControlRect, 0, {});
    host.Listen(*checkbox);
    host.onHeard = [&](CallbackCode) { host.RemoveControl(checkbox); };
    // Setting the value fires the activation, which removes the check box before SetCheck has
    // returned. No mouse or key handler is involved here, and the host itself lives on.
    checkbox->SetCheck(VTCheckbox::kChecked);
    EXPECT_FALSE(checkbox);
}

}  // namespace
