/*
 * Tests the OK/Cancel pop-up with real windows: where its buttons and the line above them stand,
 * what result each way of closing leaves, and how a fixed-size column of controls adds up to the
 * dialog's height. A test sets the fields of a TestDialog, or the heights of a ColumnDialog,
 * before Create, then compares rectangles or sends messages and pumps until the window has gone.
 * The fixture counts registered windows and open pop-ups before the test body and again after it,
 * so whatever a test opens must be gone once its locals are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/contracts/IVTPopupList.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/system/VTModuleLoader.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StandInDisplay.h"
#include "tests/toolkit/popup/PopupInput.h"
#include "tests/toolkit/windows/WindowTestSupport.h"
#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTStatic.h"
#include "toolkit/core/ButtonMetrics.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/dialogs/VTOkCancelPopupWnd.h"
#include "toolkit/dialogs/VTPopupBottomButtonsWnd.h"
#include "toolkit/windows/WndMessages.h"

namespace {

// In units of scale 1. The layout test that changes the scale passes it through Scaled, so at
// scale 2 its dialog is 960 by 480.
constexpr SIZE kDialogSize{480, 240};
constexpr wchar_t kLanguageSection[] = L"Language\\English";

/// An OK/Cancel pop-up whose buttons, flags and captions the test chooses, and which can delete itself on OK.
class TestDialog : public VTOkCancelPopupWnd {
public:
    VT_WINDOW_DELETE(TestDialog)

    bool HasApply() const override { return allButtons; }
    bool HasHelp() const override { return allButtons; }
    bool HasLeft() const override { return allButtons; }
    // DeleteWindow ends the object itself, so the handler returns at once: neither the base class
    // nor a member may be reached after it.
    void OnOK() override {
        if (deleteOnOK) {
            DeleteWindow(this);
            return;
        }
        VTOkCancelPopupWnd::OnOK();
    }
    void OnHelp() override { ++helps; }

    // The base class runs first and the bar joins the standard buttons instead of replacing them.
    // The test of the custom bar relies on this when it asks the hidden OK button for its ideal
    // height.
    void Initialize() override {
        VTOkCancelPopupWnd::Initialize();
        if (!customBar) return;
        auto bar = MakeWindow<VTPopupBottomButtonsWnd>();
        bar->Create(this);
        // The move hands the bar over to the dialog. m_customBar belongs to the base class, and
        // setting it is what makes the bar take the strip at the bottom.
        m_customBar = AddOwnedControl(std::move(bar));
    }
    // Counts and does nothing else, so a test can tell that the base class called the hook.
    void PrepareBottomBarWindow() override { ++barsPrepared; }

    // These setters write members inherited from the base class. Tests call them before Create,
    // because the buttons and their captions are made with the window.
    void SetDoneMode(bool on) { m_doneMode = on; }
    void SetNoOK(bool on) { m_noOK = on; }
    void SetCaption(int id, const VTString& caption) { m_captions.SetAt(id, caption); }
    VTPopupBottomButtonsWnd* GetCustomBar() const { return m_customBar.Get(); }

    bool allButtons = false;
    bool deleteOnOK = false;
    bool customBar = false;
    int helps = 0;
    int barsPrepared = 0;
};

/// The pop-up's one static text, which is the line above the bar.
const VTStatic* FindSeparator(const VTOkCancelPopupWnd& popup) {
    // Takes the first control that casts to VTStatic, so it finds the line only in dialogs that
    // add no static text of their own. Without one it returns null, which callers assert against
    // first.
    for (const VTWndPtr& control : popup.GetControls()) {
        if (const auto* text = WndCast<VTStatic>(control.Get())) return text;
    }
    return nullptr;
}

/// A control that asks for a height of its own and no width.
class FixedHeightControl : public VTControlWnd {
public:
    VT_WINDOW_DELETE(FixedHeightControl)

    explicit FixedHeightControl(int height) { m_idealSize = {kNoPreference, height}; }
};

/// A fixed-size pop-up that stacks controls of the given heights.
class ColumnDialog : public VTFixedSizeOkCancelPopupWnd {
public:
    VT_WINDOW_DELETE(ColumnDialog)

    explicit ColumnDialog(std::vector<int> heights) : m_heights(std::move(heights)) {}

    // Stacks the controls from the top in the order of m_heights; each LayoutTop uses up part of
    // the layout, so the order of calls is the order on screen. With heights 30 and 50 and a gap
    // of 10, the first runs from 10 to 40 and the second from 50 to 100.
    void CreateControls(VTControlsWndFixedSizeLayout& layout) override {
        for (const int height : m_heights) {
            auto control = MakeWindow<FixedHeightControl>(height);
            control->Create(this);
            // The local pointer is empty after the move, so the layout and the rectangle go
            // through the returned handle.
            const VTTypedWndPtr<FixedHeightControl> added = AddOwnedControl(std::move(control));
            LayoutTop(added, layout);
            // Entries add up over calls, so a second run of CreateControls would show in the size
            // that the tests assert.
            placed.push_back(added->GetRectInParent());
        }
    }

    std::vector<RECT> placed;

private:
    std::vector<int> m_heights;
};

// Both flags ask for what is missing to be made, so the count also works before a test has opened
// a pop-up.
int OpenPopupCount() {
    return GetTools(/*load=*/true)->GetPopupList(/*create=*/true)->GetCount();
}

/// The stand-in language's table, which lies in settings.ini beside the tools module.
class ScopedTranslation {
public:
    // The tools module must be loaded by now: for a null handle GetModuleFileNameW gives the path
    // of the program, and the entry would land beside that instead. The fixture's count of open
    // pop-ups loads it before any test body runs.
    ScopedTranslation(const wchar_t* text, const wchar_t* translation) : m_text(text) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(GetModuleHandleW(CORVEL_TOOLS_MODULE), path, MAX_PATH);
        m_file = path;
        // Keeps the folder with its last backslash and swaps the file name, so C:\Bin\Name.dll
        // becomes C:\Bin\settings.ini.
        m_file.replace(m_file.rfind(L'\\') + 1, std::wstring::npos, L"settings.ini");
        WritePrivateProfileStringW(kLanguageSection, m_text, translation, m_file.c_str());
    }
    // A copy would remove the entry when it is destroyed, while the first object still counts on
    // it.
    ScopedTranslation(const ScopedTranslation&) = delete;
    ScopedTranslation& operator=(const ScopedTranslation&) = delete;
    // A null value makes Windows delete the key. A value that stood there before the constructor
    // is not put back.
    ~ScopedTranslation() { WritePrivateProfileStringW(kLanguageSection, m_text, nullptr, m_file.c_str()); }

private:
    // Only the pointer is kept, and the destructor still reads it, so the text must outlive the
    // object; the tests pass literals.
    const wchar_t* m_text;
    std::wstring m_file;
};

class OkCancelPopupTest : public testing::Test {
protected:
    /// The first pop-up loads what stays for the whole program.
    static void SetUpTestSuite() {
        // Without this round the first test would count those lasting things as its own leaks.
        TestDialog dialog;
        dialog.Create({}, kDialogSize, /*topLevel=*/false, /*show=*/true);
        // The outcome is ignored because this is only a warm-up; tests that need the focus assert
        // it themselves.
        PumpUntil([&] { return GetForegroundWindow() == dialog.GetHWND(); });
        dialog.OnOK();
    }

    // Runs after the test body, whose local dialogs are destroyed by then, so a dialog left open
    // in a test counts only if its destructor fails to take it down.
    ~OkCancelPopupTest() override {
        EXPECT_EQ(OpenPopupCount(), popups);
        EXPECT_EQ(RegisteredWindowCount(), registered);
    }

    // Declared first, so it is built before the counts are taken and destroyed after them, and it
    // spans the whole test.
    LeakCheck leaks;
    const int registered = RegisteredWindowCount();
    const int popups = OpenPopupCount();
};

TEST_F(OkCancelPopupTest, TheDefaultBarHoldsCancelThenOKFromTheRightAtTheCommonWidthUnderALine) {
    for (const double scale : {1.0, 2.0}) {
        // Declared before the dialog, so the dialog is destroyed while its scale still holds.
        const ScopedDpiScale dpi(scale);
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create({}, Scaled(kDialogSize), /*topLevel=*/false, /*show=*/true));
        EXPECT_STREQ(dialog.GetClassName(), "VTOkCancelPopupWnd");
        EXPECT_TRUE(dialog.IsKindOf("VTControlsWnd"));
        EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdApply), nullptr);
        EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdHelp), nullptr);
        EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdLeft), nullptr);
        VTButton* ok = dialog.GetButton(VTOkCancelPopupWnd::kIdOK);
        VTButton* cancel = dialog.GetButton(VTOkCancelPopupWnd::kIdCancel);
        ASSERT_TRUE(ok && cancel);
        EXPECT_EQ(ok->GetText(), L"OK");
        EXPECT_EQ(cancel->GetText(), L"Cancel");
        // The window holds the focus of Windows, while the OK button holds it within the window;
        // includeControls asks about the latter. The wait is needed because the focus may arrive
        // only while messages are pumped.
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == dialog.GetHWND(); }));
        EXPECT_TRUE(ok->HasFocus(/*orDescendant=*/false, /*includeControls=*/true)) << scale;

        const int gap = Scaled(kLayoutGap);
        const RECT client = dialog.GetClientRect();
        // The larger width and the larger height of the two, which may come from different
        // buttons.
        const SIZE common = Max(ok->GetIdealSize({}), cancel->GetIdealSize({}));
        const RECT cancelRect = cancel->GetRectInParent();
        // Measured inwards from the bottom right corner. With a client area of 470 by 210, a gap
        // of 10 and a common size of 80 by 25, Cancel is {380, 175, 460, 200} and OK ends at 370.
        EXPECT_EQ(cancelRect, (RECT{client.right - gap - common.cx, client.bottom - gap - common.cy, client.right - gap,
                                    client.bottom - gap}))
            << scale;
        const RECT okRect = ok->GetRectInParent();
        EXPECT_EQ(okRect.right, cancelRect.left - gap);
        EXPECT_EQ(Width(okRect), std::max<int>(ok->GetIdealSize({}).cx, common.cx));
        EXPECT_EQ(okRect.top, cancelRect.top);
        EXPECT_EQ(okRect.bottom, cancelRect.bottom);

        const VTStatic* separator = FindSeparator(dialog);
        ASSERT_NE(separator, nullptr);
        // The line spans the client width less a gap on each side and ends one gap above the
        // buttons. With Cancel's top at 175, a gap of 10 and scale 1, it runs from 163 to 165.
        EXPECT_EQ(separator->GetRectInParent(),
                  (RECT{gap, cancelRect.top - gap - Scaled(2), client.right - gap, cancelRect.top - gap}))
            << scale;
        dialog.OnOK();
    }
}

TEST_F(OkCancelPopupTest, AllFiveButtonsStandHelpCancelOKApplyFromTheRightAndLeftAlone) {
    TestDialog dialog;
    dialog.allButtons = true;
    ASSERT_TRUE(dialog.Create({}, kDialogSize, /*topLevel=*/false, /*show=*/true));
    const auto rect = [&](int id) { return dialog.GetButton(id)->GetRectInParent(); };
    const int gap = Scaled(kLayoutGap);
    // Each right edge is checked against the left edge of the neighbour, so the chain proves the
    // order and the even gaps without fixing the buttons' widths.
    EXPECT_EQ(rect(VTOkCancelPopupWnd::kIdHelp).right, dialog.GetClientRect().right - gap);
    EXPECT_EQ(rect(VTOkCancelPopupWnd::kIdCancel).right, rect(VTOkCancelPopupWnd::kIdHelp).left - gap);
    EXPECT_EQ(rect(VTOkCancelPopupWnd::kIdOK).right, rect(VTOkCancelPopupWnd::kIdCancel).left - gap);
    EXPECT_EQ(rect(VTOkCancelPopupWnd::kIdApply).right, rect(VTOkCancelPopupWnd::kIdOK).left - gap);
    const RECT left = rect(VTOkCancelPopupWnd::kIdLeft);
    EXPECT_EQ(left.left, gap);
    // The left button keeps its own ideal width and takes no part in the common one.
    EXPECT_EQ(Width(left), dialog.GetButton(VTOkCancelPopupWnd::kIdLeft)->GetIdealSize({}).cx);
    EXPECT_LT(left.right, rect(VTOkCancelPopupWnd::kIdApply).left);
    EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdApply)->GetText(), L"Apply");
    EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdLeft)->GetText(), L"Left");

    ClickOn(dialog, dialog.GetButton(VTOkCancelPopupWnd::kIdHelp));
    EXPECT_EQ(dialog.helps, 1);
    // Help leaves the dialog open, so here its destructor has to close the window and take it off
    // the list before the fixture counts.
    EXPECT_TRUE(dialog.IsWindow());
}

TEST_F(OkCancelPopupTest, DoneModeHasOneButtonAndClosingCountsAsOK) {
    TestDialog dialog;
    dialog.SetDoneMode(true);
    ASSERT_TRUE(dialog.Create({}, kDialogSize, /*topLevel=*/false, /*show=*/true));
    EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdCancel), nullptr);
    EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdOK)->GetText(), L"Done");
    // The close box only starts the closing, so the result is read after the pump has seen the
    // window go.
    SendMessageW(dialog.GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !dialog.IsWindow(); }));
    // In a dialog that has a Cancel button the same command gives 2, as the table of closing ways
    // shows.
    EXPECT_EQ(dialog.GetResult(), VTPopupWnd::kResultOK);
}

TEST_F(OkCancelPopupTest, WithoutOKCancelStandsAloneAtTheRightAtItsOwnWidth) {
    TestDialog dialog;
    dialog.SetNoOK(true);
    ASSERT_TRUE(dialog.Create({}, kDialogSize, /*topLevel=*/false, /*show=*/true));
    EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdOK), nullptr);
    const VTButton* cancel = dialog.GetButton(VTOkCancelPopupWnd::kIdCancel);
    ASSERT_NE(cancel, nullptr);
    const int gap = Scaled(kLayoutGap);
    const RECT client = dialog.GetClientRect();
    const SIZE ideal = cancel->GetIdealSize({});
    EXPECT_EQ(cancel->GetRectInParent(), (RECT{client.right - gap - ideal.cx, client.bottom - gap - ideal.cy,
                                               client.right - gap, client.bottom - gap}));
}

TEST_F(OkCancelPopupTest, EachWayOfClosingGivesItsResult) {
    struct Case {
        const char* way;
        std::function<void(TestDialog&)> close;
        int result;
    };
    // The inner lambda copies both values, as it runs long after this call has returned. The
    // answer 1 tells the sender that the dialog handled the message.
    const auto send = [](UINT message, WPARAM wParam) {
        return [=](TestDialog& dialog) { EXPECT_EQ(SendMessageW(dialog.GetHWND(), message, wParam, 0), 1); };
    };
    // OK gives 1 and Cancel 2. The 7 is neither, and shows that the close message's wParam becomes
    // the result unchanged. Space works only because OK has the focus in a newly opened dialog.
    const Case cases[] = {
        {"close box", [](TestDialog& dialog) { SendMessageW(dialog.GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0); }, 2},
        {"WM_CLOSE", [](TestDialog& dialog) { dialog.Close(); }, 2},
        {"result message", send(kMsgClosePopup, 7), 7},
        {"OK message", send(VTOkCancelPopupWnd::kMsgOK, 0), 1},
        {"Cancel message", send(VTOkCancelPopupWnd::kMsgCancel, 0), 2},
        {"Esc", [](TestDialog& dialog) { PressKey(dialog, VK_ESCAPE); }, 2},
        {"Enter", [](TestDialog& dialog) { PressKey(dialog, VK_RETURN); }, 1},
        {"Space on OK", [](TestDialog& dialog) { PressKey(dialog, VK_SPACE); }, 1},
        {"Cancel's click", [](TestDialog& dialog) { ClickOn(dialog, dialog.GetButton(VTOkCancelPopupWnd::kIdCancel)); },
         2},
        {"OK's click", [](TestDialog& dialog) { ClickOn(dialog, dialog.GetButton(VTOkCancelPopupWnd::kIdOK)); }, 1},
    };
    for (const Case& test : cases) {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create({}, kDialogSize, /*topLevel=*/false, /*show=*/true)) << test.way;
        test.close(dialog);
        // Some of the ways end the window at once, others merely ask for it, so the wait covers
        // both.
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsWindow(); })) << test.way;
        EXPECT_EQ(dialog.GetResult(), test.result) << test.way;
    }
}

TEST_F(OkCancelPopupTest, ADialogThatOKDeletesIsNotTouchedAgainByTheButtonOrTheKeys) {
    // PressKey and ClickOn copy the window handle before they act and use only that afterwards, so
    // the helpers do not touch the deleted dialog either.
    const std::pair<const char*, std::function<void(TestDialog&)>> ways[] = {
        {"OK's click", [](TestDialog& dialog) { ClickOn(dialog, dialog.GetButton(VTOkCancelPopupWnd::kIdOK)); }},
        {"Enter on OK", [](TestDialog& dialog) { PressKey(dialog, VK_RETURN); }},
        {"Space on OK", [](TestDialog& dialog) { PressKey(dialog, VK_SPACE); }},
        {"OK message", [](TestDialog& dialog) { SendMessageW(dialog.GetHWND(), VTOkCancelPopupWnd::kMsgOK, 0, 0); }},
    };
    for (const auto& [way, press] : ways) {
        // Made with new because DeleteWindow deletes the object; a local one would be destroyed
        // twice.
        auto* dialog = new TestDialog;
        dialog->deleteOnOK = true;
        ASSERT_TRUE(dialog->Create({}, kDialogSize, /*topLevel=*/false, /*show=*/true)) << way;
        // The pointer empties itself when the dialog is deleted. It and the saved handle are all
        // that may be used after the press, since dialog then dangles.
        const VTWndPtr watch(dialog);
        const HWND handle = dialog->GetHWND();
        press(*dialog);
        EXPECT_FALSE(watch) << way;
        EXPECT_FALSE(IsWindow(handle)) << way;
    }
}

TEST_F(OkCancelPopupTest, ACaptionOfTheMapIsShownAsItStandsWhileTheDefaultsAreTranslated) {
    const ScopedTranslation ok(L"OK", L"Gut");
    const ScopedTranslation cancel(L"Cancel", L"Abbrechen");
    TestDialog dialog;
    // The same text as the default, for which a translation exists: had the map's caption been
    // translated, the button would read Abbrechen.
    dialog.SetCaption(VTOkCancelPopupWnd::kIdCancel, L"Cancel");
    ASSERT_TRUE(dialog.Create({}, kDialogSize, /*topLevel=*/false, /*show=*/false));
    EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdOK)->GetText(), L"Gut");
    EXPECT_EQ(dialog.GetButton(VTOkCancelPopupWnd::kIdCancel)->GetText(), L"Cancel");
}

TEST_F(OkCancelPopupTest, ABarOfTheSubclassTakesTheWholeStripAndTheButtonsHide) {
    TestDialog dialog;
    dialog.customBar = true;
    ASSERT_TRUE(dialog.Create({}, kDialogSize, /*topLevel=*/false, /*show=*/true));
    EXPECT_GE(dialog.barsPrepared, 1);
    const int gap = Scaled(kLayoutGap);
    const RECT client = dialog.GetClientRect();
    const RECT bar = dialog.GetCustomBar()->GetRectInParent();
    EXPECT_EQ(bar.left, gap);
    EXPECT_EQ(bar.right, client.right - gap);
    EXPECT_EQ(bar.bottom, client.bottom - gap);
    // The strip is as tall as a standard button would like to be, whatever height the bar itself
    // would ask for.
    EXPECT_EQ(Height(bar), dialog.GetButton(VTOkCancelPopupWnd::kIdOK)->GetIdealSize({}).cy);
    EXPECT_FALSE(dialog.GetButton(VTOkCancelPopupWnd::kIdOK)->IsSelfVisible());
    EXPECT_FALSE(dialog.GetButton(VTOkCancelPopupWnd::kIdCancel)->IsSelfVisible());
}

TEST_F(OkCancelPopupTest, AFixedSizeColumnGrowsTheIdealHeightByExactlyWhatItsControlsUse) {
    for (const double scale : {1.0, 2.0}) {
        const ScopedDpiScale dpi(scale);
        // The baseline: the same pop-up without content, never shown, since only its ideal size is
        // read.
        TestDialog plain;
        ASSERT_TRUE(plain.Create({}, kDialogSize, /*topLevel=*/false, /*show=*/false));
        const SIZE bare = plain.GetIdealSize({});
        const RECT margins = plain.GetFrameMargins();
        const int gap = Scaled(kLayoutGap);
        // Frame, five gaps, the line and one button row. At scale 1, with margins of 40 together,
        // a gap of 10 and buttons 25 high, that is 40 + 20 + 10 + 2 + 20 + 25 = 117.
        EXPECT_EQ(bare.cy,
                  margins.top + margins.bottom + 2 * gap + gap + Scaled(2) + 2 * gap + GetDefaultButtonHeight())
            << scale;

        // The heights are plain pixels and do not follow the scale, so the growth is 30 in both
        // rounds, while gaps and width double at scale 2.
        ColumnDialog one({30});
        ASSERT_TRUE(one.Create({}, {}, /*topLevel=*/false, /*show=*/false));
        EXPECT_EQ(one.GetIdealSize({}).cy, bare.cy + 30) << scale;
        EXPECT_EQ(one.GetIdealSize({}).cx, margins.left + margins.right + 2 * gap + Scaled(400)) << scale;
        ASSERT_EQ(one.placed.size(), 1u);
        EXPECT_EQ(one.placed[0], (RECT{gap, gap, gap + Scaled(400), gap + 30})) << scale;

        ColumnDialog two({30, 50});
        ASSERT_TRUE(two.Create({}, {}, /*topLevel=*/false, /*show=*/false));
        // Only the gap between the two controls is added; the outer ones are in the baseline
        // already. With a gap of 10 the growth is 90.
        EXPECT_EQ(two.GetIdealSize({}).cy, bare.cy + 30 + gap + 50) << scale;
        ASSERT_EQ(two.placed.size(), 2u);
        EXPECT_EQ(two.placed[1].top, two.placed[0].bottom + gap);
    }
}

TEST_F(OkCancelPopupTest, AFixedSizeDialogOpenedAtItsIdealSizeKeepsItsContentClearOfTheLine) {
    ColumnDialog dialog({40});
    ASSERT_TRUE(dialog.Create({}, {}, /*topLevel=*/false, /*show=*/true));
    EXPECT_EQ(SizeOf(dialog.GetWindowRect()), dialog.GetIdealSize({}));
    const VTStatic* separator = FindSeparator(dialog);
    ASSERT_NE(separator, nullptr);
    // With a gap of 10 the control runs from 10 to 50, so the line may start at 60 at the
    // earliest.
    EXPECT_GE(separator->GetRectInParent().top, dialog.placed[0].bottom + Scaled(kLayoutGap));
    const RECT ok = dialog.GetButton(VTOkCancelPopupWnd::kIdOK)->GetRectInParent();
    EXPECT_EQ(ok.bottom, dialog.GetClientRect().bottom - Scaled(kLayoutGap));
}

}  // namespace
