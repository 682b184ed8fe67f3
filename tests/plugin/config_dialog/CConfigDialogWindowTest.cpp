/*
 * Drives the dialog as a real window, with clicks, keys and system commands, and compares what it
 * shows with what is stored. Values go in and out through `VTSettings`, under the same path and
 * name that the dialog uses. Most tests store a value, open a dialog, act on it and read the value
 * back, since only OK may change it. Messages have to be pumped in between, because focus and
 * closing can depend on them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/contracts/IVTSettingsSection.h"
#include "foundation/system/VTSettings.h"
#include "plugin/config/CConfigDialog.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StandInDisplay.h"
#include "tests/toolkit/popup/PopupInput.h"
#include "tests/toolkit/windows/WindowTestSupport.h"
#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTCheckbox.h"
#include "toolkit/core/WndServices.h"

namespace {

// Stands for a value that is not there: `StoredValue` gives it as the default, and `Store` takes
// it as the order to delete. A stored -1 would look the same.
constexpr int kMissing = -1;

int StoredValue() {
    return VTSettings(CConfigDialog::kSettingsPath).GetInt(CConfigDialog::kUseCorrectionFiles, kMissing);
}

void Store(int value) {
    VTSettings settings(CConfigDialog::kSettingsPath);
    if (value == kMissing) {
        settings.GetSection()->DeleteValue(CConfigDialog::kUseCorrectionFiles);
    } else {
        settings.SetInt(CConfigDialog::kUseCorrectionFiles, value);
    }
}

/// Opens the dialog and waits until it has the focus and its check box has been painted, which it needs to take
/// clicks.
[[nodiscard]] bool Open(CConfigDialog& dialog) {
    if (!dialog.Create({}, {}, /*topLevel=*/false, /*show=*/true)) return false;
    // The focus may arrive only with later messages, and keys and clicks sent before that could
    // miss the dialog.
    if (!PumpUntil([&] { return GetFocus() == dialog.GetHWND(); })) return false;
    dialog.Update();
    return true;
}

// Clears the stored value before and after each test, so that none sees what another has left.
class ConfigDialogWindowTest : public testing::Test {
protected:
    // Runs once, before the first fixture and its `LeakCheck` exist. Whatever the first window
    // sets up for the rest of the process thus stays out of the tests' own counts.
    static void SetUpTestSuite() {
        CConfigDialog dialog;
        dialog.Create({}, {}, /*topLevel=*/false, /*show=*/true);
        PumpUntil([&] { return GetForegroundWindow() == dialog.GetHWND(); });
        dialog.Close();
        PumpUntil([&] { return !dialog.IsWindow(); });
    }

    ConfigDialogWindowTest() { Store(kMissing); }
    ~ConfigDialogWindowTest() override { Store(kMissing); }

    // As a member it is made before the constructor's body runs and destroyed after the
    // destructor's, so both calls of `Store` lie within the checked span.
    LeakCheck leaks;
};

TEST_F(ConfigDialogWindowTest, TheBoxShowsTheStoredValueAndOKStoresOneOrZero) {
    // The stored value, then the state of the box. The state is also the number expected in the
    // settings after OK: 5 shows as checked and is stored back as 1, and a missing value becomes 1
    // as well.
    const std::pair<int, int> cases[] = {
        {kMissing, VTCheckbox::kChecked}, {0, VTCheckbox::kUnchecked}, {5, VTCheckbox::kChecked}};
    for (const auto& [stored, shown] : cases) {
        Store(stored);
        CConfigDialog shownDialog;
        // Does not wait for the focus, as `Open` does, because OK is called directly and not
        // clicked.
        ASSERT_TRUE(shownDialog.Create({}, {}, /*topLevel=*/false, /*show=*/true));
        ASSERT_NE(shownDialog.GetCheckbox(), nullptr);
        EXPECT_EQ(shownDialog.GetCheckbox()->GetCheck(), shown) << stored;
        shownDialog.OnOK();
        EXPECT_FALSE(shownDialog.IsWindow());
        EXPECT_EQ(shownDialog.GetResult(), VTPopupWnd::kResultOK);
        EXPECT_EQ(StoredValue(), shown) << stored;
    }
}

TEST_F(ConfigDialogWindowTest, UntickingAndClickingOKStoresZeroAndEndsTheDialog) {
    Store(1);
    CConfigDialog dialog;
    ASSERT_TRUE(Open(dialog));
    ClickOn(dialog, dialog.GetCheckbox());
    EXPECT_EQ(dialog.GetCheckbox()->GetCheck(), VTCheckbox::kUnchecked);
    EXPECT_EQ(StoredValue(), 1) << "nothing is stored before OK";
    // Taken while the check box still exists; it turns false once the control is destroyed, where
    // a plain pointer would dangle.
    const VTWndPtr checkbox(dialog.GetCheckbox());
    ClickOn(dialog, dialog.GetButton(VTOkCancelPopupWnd::kIdOK));
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_FALSE(checkbox) << "the dialog's controls went with its window";
    EXPECT_EQ(StoredValue(), 0);
    EXPECT_FALSE(dialog.UsesCorrectionFiles());
}

// Each way starts from a stored 1 and unticks the box first. If closing stored anything, the value
// would then be 0, so the final 1 shows that the toggle was dropped.
TEST_F(ConfigDialogWindowTest, CancelEscAndTheCloseBoxStoreNothingAfterAToggle) {
    const std::pair<const char*, std::function<void(CConfigDialog&)>> ways[] = {
        {"Cancel", [](CConfigDialog& open) { ClickOn(open, open.GetButton(VTOkCancelPopupWnd::kIdCancel)); }},
        {"Esc", [](CConfigDialog& open) { PressKey(open, VK_ESCAPE); }},
        {"close box", [](CConfigDialog& open) { SendMessageW(open.GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& [way, close] : ways) {
        Store(1);
        CConfigDialog open;
        ASSERT_TRUE(Open(open)) << way;
        ClickOn(open, open.GetCheckbox());
        ASSERT_EQ(open.GetCheckbox()->GetCheck(), VTCheckbox::kUnchecked) << way;
        close(open);
        // Pumps messages until the window has gone, so a close that is only queued passes too.
        EXPECT_TRUE(PumpUntil([&] { return !open.IsWindow(); })) << way;
        EXPECT_EQ(open.GetResult(), VTOkCancelPopupWnd::kResultCancel) << way;
        EXPECT_EQ(StoredValue(), 1) << way;
    }
}

TEST_F(ConfigDialogWindowTest, TabSpaceAndEnterAloneDoTheWholeJob) {
    Store(1);
    CConfigDialog dialog;
    ASSERT_TRUE(Open(dialog));
    // The focus starts on OK and goes by Cancel to the box.
    PressKey(dialog, VK_TAB);
    PressKey(dialog, VK_TAB);
    EXPECT_TRUE(dialog.GetCheckbox()->HasFocus(/*orDescendant=*/false, /*includeControls=*/true));
    PressKey(dialog, VK_SPACE);
    EXPECT_EQ(dialog.GetCheckbox()->GetCheck(), VTCheckbox::kUnchecked);
    // The third Tab wraps round from the box to OK, so Enter then presses OK.
    PressKey(dialog, VK_TAB);
    EXPECT_TRUE(dialog.GetButton(VTOkCancelPopupWnd::kIdOK)->HasFocus(false, true));
    PressKey(dialog, VK_RETURN);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(StoredValue(), 0);
}

TEST_F(ConfigDialogWindowTest, ItsControlsFitInsideWithoutOverlapAtScaleOneAndTwo) {
    for (const double scale : {1.0, 2.0}) {
        // Declared before the dialog, so the scale is in force when the dialog is created and
        // lasts until it has been destroyed.
        const ScopedDpiScale dpi(scale);
        CConfigDialog scaled;
        ASSERT_TRUE(scaled.Create({}, {}, /*topLevel=*/false, /*show=*/true));
        EXPECT_EQ(scaled.GetText(), L"WavPack Configuration");
        EXPECT_STREQ(scaled.GetClassName(), "VTOkCancelPopupWnd");
        // With no limits given, the window must have exactly the size that the dialog asks for.
        EXPECT_EQ(SizeOf(scaled.GetWindowRect()), scaled.GetIdealSize({})) << scale;

        const RECT client = scaled.GetClientRect();
        const VTCheckbox* checkbox = scaled.GetCheckbox();
        EXPECT_LE(checkbox->GetIdealSize({Scaled(400), kNoPreference, VTSizeRequest::Wanted::Height}).cx, Scaled(400))
            << "the text needs no second line";
        // Holds the controls seen so far. Each new one is compared with these only, which still
        // covers each pair once: three controls take 0 + 1 + 2 comparisons.
        std::vector<RECT> placed;
        for (const VTWndPtr& control : scaled.GetControls()) {
            const RECT rect = control->GetRectInParent();
            EXPECT_TRUE(Contains(client, rect)) << control->GetClassName() << " at scale " << scale;
            for (const RECT& other : placed) {
                EXPECT_TRUE(IsEmpty(Intersection(rect, other))) << control->GetClassName() << " at scale " << scale;
            }
            placed.push_back(rect);
        }
        EXPECT_EQ(checkbox->GetRectInParent().top, Scaled(8)) << scale;
        scaled.Close();
        // The window has to be gone before the next round changes the scale.
        EXPECT_TRUE(PumpUntil([&] { return !scaled.IsWindow(); }));
    }
}

}  // namespace
