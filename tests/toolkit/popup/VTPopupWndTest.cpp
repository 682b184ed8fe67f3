/*
 * Takes VTPopupWnd through its life with real windows: creation over an owner, saved placements,
 * activation by a timer, keys, the ways of closing, and deletion from inside its own callbacks.
 * TestPopup's fields steer its overrides and record paints and timers, while OwnerWindow answers
 * which window to centre over and can delete a pop-up at that moment or when it gets the focus.
 * Frame, key and stored placement have to be set before Create, which uses them. The fixture
 * provides a visible owner, clears the stored placement before and after each test, and compares
 * the counts of windows and open pop-ups at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "foundation/containers/VTByteBuffer.h"
#include "foundation/containers/VTDllBuffer.h"
#include "foundation/contracts/IVTPopupList.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/system/VTApp.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/system/VTSettings.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StandInDisplay.h"
#include "tests/toolkit/windows/WindowTestSupport.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/dialogs/VTPopupWnd.h"
#include "toolkit/windows/VTMonitor.h"
#include "toolkit/windows/WndMessages.h"

namespace {

constexpr wchar_t kSection[] = L"Tests\\Popup";
constexpr wchar_t kPlacementKey[] = L"Test Placement";
constexpr wchar_t kMaximiseSetting[] = L"Maximize Offscreen Windows";
constexpr wchar_t kMenuClass[] = L"Vantrel Menu Class";
// Both numbers have to match the ids that the pop-up passes to OnTimer; otherwise the waits for
// them would run out.
constexpr TimerId kForegroundTimer{5006};
constexpr TimerId kMaximiseTimer{5008};
// With kPopupSize this gives the place that many tests expect: the owner's centre is (350, 300),
// so a centred pop-up is {200, 200, 500, 400}.
constexpr RECT kOwnerRect{100, 100, 600, 500};
constexpr SIZE kPopupSize{300, 200};
// A bit in the flags of a stored WINDOWPLACEMENT that marks its rectangle as logical units,
// independent of the scale.
constexpr UINT kPlacementLogical = 0x100;

/// A pop-up whose frame and placement key the test chooses, and which can be told to delete itself.
class TestPopup : public VTPopupWnd {
public:
    VT_WINDOW_DELETE(TestPopup)

    ResizeMode GetResizeMode() const override { return mode; }
    // Tests that save or restore a placement set keyed before Create.
    VTString GetPlacementKey() const override { return keyed ? VTString(kPlacementKey) : VTString(); }
    VTString GetSettingsSection() const override { return kSection; }
    bool RestoresNoActivate() const override { return noActivate; }

    bool DrawBackground(CGDIBuffer& buffer, const RECT& area, const POINT& cursor) override {
        ++draws;
        // The count is raised before this point because no member may be touched after
        // DeleteWindow. Returning true without the base class keeps the deleted object from
        // drawing.
        if (deleteWhileDrawing) {
            DeleteWindow(this);
            return true;
        }
        return VTPopupWnd::DrawBackground(buffer, area, cursor);
    }
    LRESULT OnActivate(UINT state, VTWndPtr other, bool minimised) override {
        // Deactivation goes on to the base class, so the deletion comes with the first activation.
        if (deleteWhenActivated && state != WA_INACTIVE) {
            DeleteWindow(this);
            return 0;
        }
        return VTPopupWnd::OnActivate(state, std::move(other), minimised);
    }
    void OnCancel() override {
        if (deleteOnCancel) {
            DeleteWindow(this);
            return;
        }
        VTPopupWnd::OnCancel();
    }
    bool OnTimer(TimerId id) override {
        // Noted before the base class acts on it, so the record does not depend on what the
        // handler does.
        timers.push_back(id);
        return VTPopupWnd::OnTimer(id);
    }

    // Tells whether the timer has fired at least once, not whether it is still set.
    bool HasTimer(TimerId id) const { return std::ranges::count(timers, id) > 0; }
    /// Whether Windows still runs that timer; it no longer does afterwards.
    bool KillRunningTimer(TimerId id) { return ::KillTimer(GetHWND(), static_cast<UINT_PTR>(id)) != 0; }

    ResizeMode mode = ResizeMode::Fixed;
    bool keyed = false;
    bool noActivate = false;
    bool deleteWhileDrawing = false;
    bool deleteWhenActivated = false;
    bool deleteOnCancel = false;
    int draws = 0;
    std::vector<TimerId> timers;
};

/// A visible window to own pop-ups, which may point them at another window or delete one.
class OwnerWindow : public VTDrawWnd {
public:
    VT_WINDOW_DELETE(OwnerWindow)

    bool Create() {
        // Visible from the start, so that it can take the focus and the foreground in the tests
        // that need them there.
        return VTSystemWnd::Create(0, L"Corvel Popup Owner", L"owner", WS_POPUP | WS_VISIBLE, kOwnerRect, {});
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only the question about centring is answered here; everything else keeps its normal
        // handling.
        if (message != kMsgGetCentreWindow) return VTDrawWnd::HandleMessage(message, wParam, lParam);
        ++centreQuestions;
        // The exchange clears the field before the deletion, so a further question cannot delete
        // the same window twice and the field never dangles.
        DeleteWindow(std::exchange(deleteWhenAsked, nullptr));
        // Null, the default, leaves the pop-up to centre over this owner.
        return reinterpret_cast<LRESULT>(centreOver);
    }
    bool OnSetFocus(VTWndPtr previous) override {
        // The deletion comes before the base class sees the focus, which puts it inside the call
        // with which the pop-up gives the focus back.
        DeleteWindow(std::exchange(deleteOnFocus, nullptr));
        return VTDrawWnd::OnSetFocus(std::move(previous));
    }

    HWND centreOver = nullptr;
    VTWnd* deleteWhenAsked = nullptr;
    VTWnd* deleteOnFocus = nullptr;
    int centreQuestions = 0;
};

int OpenPopupCount() {
    return GetTools(/*load=*/true)->GetPopupList(/*create=*/true)->GetCount();
}

bool IsOpenPopup(HWND handle) {
    IVTPopupList* popups = GetTools(/*load=*/true)->GetPopupList(/*create=*/true);
    // Compares handle values only, so it can also be asked about a window that has been destroyed.
    for (int index = 0; index < popups->GetCount(); ++index) {
        if (popups->GetAt(index) == handle) return true;
    }
    return false;
}

void WriteBytes(const wchar_t* section, const wchar_t* name, const void* data, int bytes) {
    VTSettings(section).GetSection()->WriteBinary(name, data, bytes, 0, 0);
}

void DeleteSetting(const wchar_t* section, const wchar_t* name) {
    VTSettings(section).GetSection()->DeleteValue(name);
}

/// The stored placement, or an empty buffer.
VTByteBuffer ReadPlacementBytes() {
    VTByteBuffer bytes;
    // The wrapper lets ReadBinary fill the local buffer. A failed read frees it, so callers tell a
    // missing placement by IsEmpty.
    VTDllBuffer buffer(bytes);
    if (!VTSettings(kSection).GetSection()->ReadBinary(kPlacementKey, &buffer)) bytes.Free();
    return bytes;
}

// The rectangle is meant in logical units, which the flag states; at scale 1 these equal pixels.
WINDOWPLACEMENT SavedPlacement(const RECT& normal, UINT showCommand = SW_SHOWNORMAL) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.flags = kPlacementLogical;
    placement.showCmd = showCommand;
    placement.rcNormalPosition = normal;
    return placement;
}

void SavePlacement(const WINDOWPLACEMENT& placement, int bytes = sizeof(WINDOWPLACEMENT)) {
    // The vector starts as zeros and takes no more of the record than fits, so a smaller count
    // cuts the record's end off and a larger one pads it with zeros.
    std::vector<uint8_t> data(bytes);
    std::memcpy(data.data(), &placement, std::min<size_t>(data.size(), sizeof placement));
    WriteBytes(kSection, kPlacementKey, data.data(), bytes);
}

MSG KeyMessage(HWND window, UINT message, WPARAM key) {
    MSG result{};
    result.hwnd = window;
    result.message = message;
    result.wParam = key;
    return result;
}

RECT PrimaryWorkArea() {
    VTMonitor monitors;
    return monitors.GetWorkArea();
}

class VTPopupWndTest : public testing::Test {
protected:
    /// The first windows note their classes in the application's list, and load the image module and its fonts: all of
    /// that stays.
    static void SetUpTestSuite() {
        OwnerWindow owner;
        owner.Create();
        TestPopup popup;
        popup.Create({}, kPopupSize, /*topLevel=*/false, /*show=*/true);
        // Waits for the first paint and the timer, because part of what stays is loaded only then.
        PumpUntil([&] { return popup.draws > 0 && popup.HasTimer(kForegroundTimer); });
        popup.OnOK();
        // The keyboard test registers this class again. Doing it here first keeps the entry out of
        // that test's leak count.
        RegisterWindowClass(kMenuClass, nullptr);
    }

    VTPopupWndTest() {
        // Clears what an interrupted run may have left, as a stored placement would move each
        // pop-up that has a key.
        DeleteSetting(kSection, kPlacementKey);
        // EXPECT and not ASSERT, because ASSERT returns from the function, which GoogleTest does
        // not allow in a constructor.
        EXPECT_TRUE(owner.Create());
    }
    ~VTPopupWndTest() override {
        // Done by hand because the member's own destructor runs only after this body, too late for
        // the counts below.
        owner.Destroy();
        EXPECT_EQ(OpenPopupCount(), popups);
        EXPECT_EQ(RegisteredWindowCount(), registered);
        DeleteSetting(kSection, kPlacementKey);
    }

    // The order counts: the leak check comes first and is destroyed last, and both counts are
    // taken before the constructor's body creates the owner's window, so the owner is not part of
    // them.
    LeakCheck leaks;
    const int registered = RegisteredWindowCount();
    const int popups = OpenPopupCount();
    OwnerWindow owner;
};

TEST_F(VTPopupWndTest, CreationMakesAnOwnedDialogFrameCentredOverItsOwnerAndListsIt) {
    TestPopup popup;
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    EXPECT_EQ(popup.GetWindowClassName(), VTPopupWnd::kWindowClass);
    EXPECT_STREQ(popup.GetClassName(), "VTControlsWnd");
    EXPECT_EQ(GetWindow(popup.GetHWND(), GW_OWNER), owner.GetHWND());
    const DWORD style = popup.GetStyle();
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME),
              DWORD{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME});
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(popup.GetExStyle() & WS_EX_TOOLWINDOW) << "only a top-level pop-up is a tool window";

    // The middle of the owner, here {200, 200, 500, 400}. The owner was asked for another window
    // exactly once and named none.
    EXPECT_EQ(popup.GetWindowRect(), CentredIn(kOwnerRect, kPopupSize));
    EXPECT_EQ(owner.centreQuestions, 1);
    EXPECT_TRUE(IsWindowVisible(popup.GetHWND()));
    EXPECT_TRUE(IsOpenPopup(popup.GetHWND()));
    EXPECT_EQ(popup.GetResult(), VTPopupWnd::kNoResult);
    // The foreground timer fires only while messages are pumped, so neither it nor the first paint
    // can be expected straight after Create.
    EXPECT_TRUE(PumpUntil([&] { return popup.HasTimer(kForegroundTimer) && popup.draws > 0; }));
    // KillTimer fails for a timer that no longer exists, which proves that the pop-up ended it
    // after it fired.
    EXPECT_FALSE(popup.KillRunningTimer(kForegroundTimer)) << "it has stopped itself";
    EXPECT_EQ(GetForegroundWindow(), popup.GetHWND());

    // Kept because the pop-up has no handle to give once it is destroyed.
    const HWND handle = popup.GetHWND();
    EXPECT_TRUE(popup.Destroy());
    EXPECT_FALSE(IsOpenPopup(handle));
}

TEST_F(VTPopupWndTest, ATopLevelToolWindowHasNoOwnerAndAResizableOneAThickFrame) {
    TestPopup popup;
    popup.mode = ResizeMode::KeepWidth;
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/true, /*show=*/false));
    EXPECT_EQ(GetWindow(popup.GetHWND(), GW_OWNER), nullptr);
    EXPECT_TRUE(popup.GetExStyle() & WS_EX_TOOLWINDOW);
    // WS_POPUP is in the mask but not in the expected value, so this also asserts that a top-level
    // pop-up lacks that style.
    EXPECT_EQ(popup.GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_POPUP), DWORD{WS_THICKFRAME | WS_MAXIMIZEBOX});
    EXPECT_FALSE(IsWindowVisible(popup.GetHWND())) << "showing was left to the caller";
}

TEST_F(VTPopupWndTest, APopupThatKeepsItsWidthLimitsTheUserButNotItsOwnPlacing) {
    TestPopup popup;
    popup.mode = ResizeMode::KeepWidth;
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    MINMAXINFO limits{};
    // Asks the question that Windows puts before a window is sized. Equal limits of 300 leave the
    // user no other width.
    SendMessageW(popup.GetHWND(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, kPopupSize.cx);
    EXPECT_EQ(limits.ptMaxTrackSize.x, kPopupSize.cx);

    // The rectangle is 400 wide, past the user's limit of 300, and has to be taken as it is.
    popup.SetWindowPos({100, 100, 500, 300}, 0, {});
    EXPECT_EQ(SizeOf(popup.GetWindowRect()), (SIZE{400, 200}));
}

TEST_F(VTPopupWndTest, APopupThatKeepsOneDimensionIsMadeAndRestoredAtItsSizeWithoutCorrection) {
    for (const ResizeMode mode : {ResizeMode::KeepWidth, ResizeMode::KeepHeight}) {
        TestPopup made;
        made.mode = mode;
        ASSERT_TRUE(made.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/false));
        EXPECT_EQ(SizeOf(made.GetWindowRect()), kPopupSize);

        // The saved size is 250 by 160 and differs from kPopupSize in both dimensions, so the last
        // check fails if either one is put back to the size given to Create.
        constexpr RECT kSaved{150, 120, 400, 280};
        SavePlacement(SavedPlacement(kSaved));
        TestPopup restored;
        restored.keyed = true;
        restored.mode = mode;
        // Anything written to the error stream while the window is restored fails the test, even
        // if the final rectangle is right.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(restored.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(restored.GetWindowRect(), kSaved);
    }
}

TEST_F(VTPopupWndTest, TheOwnerCanNameAnotherWindowToCentreOver) {
    const PlainWindow other(L"STATIC", WS_POPUP | WS_VISIBLE, nullptr, {300, 200, 500, 300});
    owner.centreOver = other.Get();
    TestPopup popup;
    ASSERT_TRUE(popup.Create(&owner, {100, 60}, /*topLevel=*/false, /*show=*/true));
    // The other window is 200 by 100 with its centre at (400, 250); half of 100 by 60 on each side
    // gives this rectangle.
    EXPECT_EQ(popup.GetWindowRect(), (RECT{350, 220, 450, 280}));
}

TEST_F(VTPopupWndTest, TheOwnerIsTheLastActivePopupAboveTheHintOrTheFocus) {
    TestPopup first;
    ASSERT_TRUE(first.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    // The call without a hint below starts from the focused window, so the first pop-up must
    // really have the focus.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == first.GetHWND(); }));
    EXPECT_EQ(VTPopupWnd::GetPopupOwner(&owner).GetHWND(), first.GetHWND());
    EXPECT_EQ(VTPopupWnd::GetPopupOwner({}).GetHWND(), first.GetHWND()) << "through the focused window";
    const PlainWindow child(L"STATIC", WS_CHILD | WS_VISIBLE, owner.GetHWND(), {0, 0, 10, 10});
    // The search climbs from the child to its top-level window and goes from there to that
    // window's last active pop-up.
    EXPECT_EQ(VTPopupWnd::GetPopupOwner(VTWndPtr(child.Get())).GetHWND(), first.GetHWND()) << "from a child";

    TestPopup second;
    // Created without a hint, so it is owned by the focused pop-up and not by the main window.
    ASSERT_TRUE(second.Create({}, kPopupSize, /*topLevel=*/false, /*show=*/true));
    EXPECT_EQ(GetWindow(second.GetHWND(), GW_OWNER), first.GetHWND());
}

TEST_F(VTPopupWndTest, NoSizeGivesTheIdealOneAndAnEmptyDimensionTheDefault) {
    for (const double scale : {1.0, 2.0}) {
        const ScopedDpiScale dpi(scale);
        TestPopup ideal;
        ASSERT_TRUE(ideal.Create(&owner, {}, /*topLevel=*/false, /*show=*/true));
        const SIZE frame = SizeOf(ideal.GetWindowRect());
        EXPECT_EQ(frame, ideal.GetIdealSize({}));
        const RECT margins = ideal.GetFrameMargins();
        // Without controls the ideal width is just the frame and one gap on each side.
        EXPECT_EQ(frame.cx, margins.left + margins.right + 2 * Scaled(kLayoutGap)) << scale;

        TestPopup fallback;
        // One empty dimension discards the other too: the 50 is dropped and the whole default size
        // applies, 640 by 360 at scale 2.
        ASSERT_TRUE(fallback.Create(&owner, {0, 50}, /*topLevel=*/false, /*show=*/true));
        EXPECT_EQ(SizeOf(fallback.GetWindowRect()), Scaled(SIZE{320, 180})) << scale;
    }
}

TEST_F(VTPopupWndTest, APlacementIsSavedInLogicalUnitsAndRestoredAtEachScale) {
    // The same size as kPopupSize, as a fixed pop-up gets only its position back.
    constexpr RECT kMoved{150, 120, 450, 320};
    for (const int scale : {1, 2}) {
        const ScopedDpiScale dpi(scale);
        TestPopup first;
        first.keyed = true;
        ASSERT_TRUE(first.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
        EXPECT_EQ(first.GetWindowRect(), CentredIn(kOwnerRect, kPopupSize)) << "nothing saved yet";
        // In real pixels at either scale; the division by the scale happens when the placement is
        // saved.
        first.SetWindowPos(kMoved, 0, {});
        first.OnOK();
        EXPECT_EQ(first.GetResult(), VTPopupWnd::kResultOK);
        EXPECT_FALSE(first.IsWindow());

        const VTByteBuffer bytes = ReadPlacementBytes();
        // The size of a WINDOWPLACEMENT, so the record is stored whole and with nothing added.
        ASSERT_EQ(bytes.GetSize(), 44) << scale;
        WINDOWPLACEMENT saved{};
        std::memcpy(&saved, bytes.GetData(), sizeof saved);
        EXPECT_TRUE(saved.flags & kPlacementLogical);
        const RECT& normal = saved.rcNormalPosition;
        // At scale 2 the stored rectangle is {75, 60, 225, 160}, and the second pop-up has to turn
        // it back into kMoved.
        EXPECT_EQ(normal, (RECT{kMoved.left / scale, kMoved.top / scale, kMoved.right / scale, kMoved.bottom / scale}));

        TestPopup second;
        second.keyed = true;
        ASSERT_TRUE(second.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
        EXPECT_EQ(second.GetWindowRect(), kMoved) << scale;
        second.Destroy();
        // The next round expects to find nothing saved and checks that its first pop-up is
        // centred.
        DeleteSetting(kSection, kPlacementKey);
    }
}

TEST_F(VTPopupWndTest, OnlyAResizablePopupTakesTheSavedSize) {
    SavePlacement(SavedPlacement({150, 120, 450, 320}));
    TestPopup fixed;
    fixed.keyed = true;
    ASSERT_TRUE(fixed.Create(&owner, {400, 250}, /*topLevel=*/false, /*show=*/true));
    // Corner from the record, size from Create: 150 + 400 and 120 + 250.
    EXPECT_EQ(fixed.GetWindowRect(), (RECT{150, 120, 550, 370}));

    TestPopup resizable;
    resizable.keyed = true;
    resizable.mode = ResizeMode::KeepHeight;
    ASSERT_TRUE(resizable.Create(&owner, {400, 250}, /*topLevel=*/false, /*show=*/true));
    // KeepHeight limits the user, not the restoring: the saved height of 200 wins over the 250
    // given to Create.
    EXPECT_EQ(resizable.GetWindowRect(), (RECT{150, 120, 450, 320}));
}

TEST_F(VTPopupWndTest, AShortRecordCountsAndALongOneIsIgnored) {
    const WINDOWPLACEMENT placement = SavedPlacement({150, 120, 450, 320});
    // 40 bytes end just before the rectangle's bottom, yet the result is complete, because a fixed
    // pop-up takes only the corner and adds its own 300 by 200. 48 bytes are four more than the
    // structure has, so the record is dropped and the pop-up is centred.
    const std::pair<int, RECT> cases[] = {
        {40, {150, 120, 450, 320}},
        {48, CentredIn(kOwnerRect, kPopupSize)},
    };
    for (const auto& [bytes, expected] : cases) {
        SavePlacement(placement, bytes);
        TestPopup popup;
        popup.keyed = true;
        ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
        EXPECT_EQ(popup.GetWindowRect(), expected) << bytes;
    }
}

TEST_F(VTPopupWndTest, APlacementOffTheMonitorsIsCentredOverTheOwnerInstead) {
    // Far beyond the test's display; used as it stands, the pop-up would open where nobody could
    // see or reach it.
    SavePlacement(SavedPlacement({9000, 9000, 9300, 9200}));
    TestPopup popup;
    popup.keyed = true;
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    EXPECT_EQ(popup.GetWindowRect(), CentredIn(kOwnerRect, kPopupSize));
    EXPECT_TRUE(IsWindowVisible(popup.GetHWND()));
}

TEST_F(VTPopupWndTest, TheSavedShowCommandIsKeptAndOnlyAPlainOneStaysInactive) {
    struct Case {
        UINT saved;
        bool maximised;
        bool foregroundTimer;
    };
    // The pop-up asks to stay inactive in all three cases, but a maximised one is brought to the
    // front all the same and so starts the foreground timer.
    const Case cases[] = {{SW_SHOWMAXIMIZED, true, true}, {SW_SHOW, false, false}, {SW_SHOWNORMAL, false, false}};
    for (const Case& test : cases) {
        SavePlacement(SavedPlacement({150, 120, 450, 320}, test.saved));
        TestPopup popup;
        popup.keyed = true;
        popup.noActivate = true;
        ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
        EXPECT_EQ(popup.IsZoomed(), test.maximised) << test.saved;
        // Asked straight after Create and before any pumping, while a started timer cannot yet
        // have fired and stopped itself.
        EXPECT_EQ(popup.KillRunningTimer(kForegroundTimer), test.foregroundTimer) << test.saved;
        EXPECT_TRUE(IsWindowVisible(popup.GetHWND()));
    }
}

TEST_F(VTPopupWndTest, AFreePopupThatSticksOutIsMaximisedUnlessTheSettingSaysNo) {
    const RECT work = PrimaryWorkArea();
    // 250 pixels lie inside the work area and 50 beyond its right edge; with a right edge of 1920
    // it runs from 1670 to 1970.
    const RECT straddling{work.right - 250, work.top + 100, work.right + 50, work.top + 300};
    for (const bool allowed : {false, true}) {
        if (allowed) {
            // A missing setting counts as yes, so the allowed case deletes it instead of writing
            // 1.
            DeleteSetting(L"Properties", kMaximiseSetting);
        } else {
            VTSettings(L"Properties").SetInt(kMaximiseSetting, 0);
        }
        // Stored anew in each round, so the second starts from the same place whatever the first
        // pop-up left behind.
        SavePlacement(SavedPlacement(straddling));
        TestPopup popup;
        popup.keyed = true;
        popup.mode = ResizeMode::Free;
        ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
        // Even when maximising is allowed, the pop-up first opens at its saved place; the timer
        // does the rest later.
        EXPECT_EQ(popup.GetWindowRect(), straddling);
        if (allowed) {
            EXPECT_TRUE(PumpUntil([&] { return popup.IsZoomed(); }));
            EXPECT_TRUE(popup.HasTimer(kMaximiseTimer));
        } else {
            // Here the timer is not even started, so there is nothing to wait for.
            EXPECT_FALSE(popup.KillRunningTimer(kMaximiseTimer));
        }
    }
    DeleteSetting(L"Properties", kMaximiseSetting);
}

TEST_F(VTPopupWndTest, EnterClosesWithOKAndGivesTheFocusBack) {
    // The pop-up gives the focus back to the window that had it before, so the owner must hold it
    // before Create.
    SetForegroundWindow(owner.GetHWND());
    owner.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == owner.GetHWND(); }));
    TestPopup popup;
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == popup.GetHWND(); }));

    MSG other = KeyMessage(popup.GetHWND(), WM_KEYDOWN, 'A');
    EXPECT_FALSE(popup.PreTranslateMessage(other));
    // Only the press counts. Otherwise the release of an Enter pressed elsewhere could close a
    // pop-up that has just opened.
    MSG keyUp = KeyMessage(popup.GetHWND(), WM_KEYUP, VK_RETURN);
    EXPECT_FALSE(popup.PreTranslateMessage(keyUp));
    MSG enter = KeyMessage(popup.GetHWND(), WM_KEYDOWN, VK_RETURN);
    // Enter ends the window within the call, so result and focus are checked without pumping.
    EXPECT_TRUE(popup.PreTranslateMessage(enter));
    EXPECT_EQ(popup.GetResult(), VTPopupWnd::kResultOK);
    EXPECT_FALSE(popup.IsWindow());
    EXPECT_EQ(GetFocus(), owner.GetHWND());
}

TEST_F(VTPopupWndTest, EscCancelsThroughWmCloseAndTheResultStaysNone) {
    TestPopup popup;
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    MSG escape = KeyMessage(popup.GetHWND(), WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(popup.PreTranslateMessage(escape));
    // Esc goes through WM_CLOSE, which is handled only when messages are pumped. The plain pop-up
    // then keeps kNoResult, unlike the OK/Cancel one, which gives 2.
    EXPECT_TRUE(popup.IsWindow()) << "only asked to close";
    EXPECT_TRUE(PumpUntil([&] { return !popup.IsWindow(); }));
    EXPECT_EQ(popup.GetResult(), VTPopupWnd::kNoResult);
}

TEST_F(VTPopupWndTest, KeysDoNothingInADisabledPopupOrWhileAMenuIsOpen) {
    TestPopup popup;
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    MSG enter = KeyMessage(popup.GetHWND(), WM_KEYDOWN, VK_RETURN);
    MSG escape = KeyMessage(popup.GetHWND(), WM_KEYDOWN, VK_ESCAPE);

    // A disabled pop-up leaves both keys to others, so they cannot close it from under whatever
    // disabled it.
    popup.Enable(false);
    EXPECT_FALSE(popup.PreTranslateMessage(escape));
    EXPECT_FALSE(popup.PreTranslateMessage(enter));
    popup.Enable(true);

    const wchar_t* menuClass = RegisterWindowClass(kMenuClass, nullptr);
    ASSERT_STREQ(menuClass, kMenuClass);
    {
        // The window is never shown: a window of this class that merely exists counts as an open
        // menu. It is gone at the closing brace.
        const PlainWindow menu(kMenuClass, WS_POPUP);
        EXPECT_FALSE(popup.PreTranslateMessage(enter));
        EXPECT_FALSE(popup.PreTranslateMessage(escape));
    }
    EXPECT_TRUE(popup.IsWindow());
    EXPECT_EQ(popup.GetResult(), VTPopupWnd::kNoResult);
}

TEST_F(VTPopupWndTest, TheCloseMessageSetsTheResultAndTheSystemMenuLeavesNone) {
    TestPopup byMessage;
    ASSERT_TRUE(byMessage.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    // This message closes within the call and its wParam becomes the result, while the system
    // menu's command below needs the pump and sets none.
    EXPECT_EQ(SendMessageW(byMessage.GetHWND(), kMsgClosePopup, 7, 0), 1);
    EXPECT_EQ(byMessage.GetResult(), 7);
    EXPECT_FALSE(byMessage.IsWindow());

    TestPopup bySystemMenu;
    ASSERT_TRUE(bySystemMenu.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    SendMessageW(bySystemMenu.GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !bySystemMenu.IsWindow(); }));
    EXPECT_EQ(bySystemMenu.GetResult(), VTPopupWnd::kNoResult);
}

TEST_F(VTPopupWndTest, APopupOpenedAgainHasNoResultUntilItIsClosedAgain) {
    TestPopup popup;
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    popup.OnOK();
    ASSERT_EQ(popup.GetResult(), VTPopupWnd::kResultOK);

    // The same object gets a new window, and Create has to drop the result of the first round.
    ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    EXPECT_EQ(popup.GetResult(), VTPopupWnd::kNoResult);
    // This way of closing sets no result, so an old kResultOK would still be seen afterwards.
    SendMessageW(popup.GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !popup.IsWindow(); }));
    EXPECT_EQ(popup.GetResult(), VTPopupWnd::kNoResult);
}

TEST_F(VTPopupWndTest, APopupEndedByItsOwnerLeavesTheList) {
    auto popup = std::make_unique<TestPopup>();
    ASSERT_TRUE(popup->Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    const HWND handle = popup->GetHWND();
    // Windows destroys owned windows together with their owner, so none of the pop-up's own
    // closing functions is called here. The object itself lives on in its unique_ptr.
    owner.Destroy();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(IsOpenPopup(handle));
}

TEST_F(VTPopupWndTest, TwoHundredPopupsLeaveNothingBehind) {
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        TestPopup popup;
        // Every second pop-up has a key and the way of closing changes every round, so six rounds
        // cover each way both with and without a saved placement.
        popup.keyed = round % 2 == 0;
        ASSERT_TRUE(popup.Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true)) << round;
        // Each pop-up has to paint and finish its activation first; otherwise the rounds would not
        // cover what those steps allocate.
        ASSERT_TRUE(PumpUntil([&] { return popup.draws > 0 && popup.HasTimer(kForegroundTimer); })) << round;
        ASSERT_FALSE(popup.KillRunningTimer(kForegroundTimer)) << round;
        switch (round % 3) {
            case 0: popup.OnOK(); break;
            case 1: SendMessageW(popup.GetHWND(), kMsgClosePopup, 2, 0); break;
            // Close only asks, so this branch alone needs the pump before the check below.
            default: popup.Close(); ASSERT_TRUE(PumpUntil([&] { return !popup.IsWindow(); })) << round;
        }
        ASSERT_FALSE(popup.IsWindow()) << round;
    }
}

// Deleted from inside

TEST_F(VTPopupWndTest, APopupDeletedWhilePaintingIsSurvived) {
    // On the heap, as in all the tests of this group, because the pop-up deletes itself and must
    // not be a local. The watching pointer empties when that happens.
    auto* popup = new TestPopup;
    const VTWndPtr watch(popup);
    popup->deleteWhileDrawing = true;
    // Create still succeeds: the deletion comes with the paint, which the pump below brings.
    ASSERT_TRUE(popup->Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    EXPECT_TRUE(PumpUntil([&] { return !watch; }));
}

TEST_F(VTPopupWndTest, APopupDeletedWhenItIsActivatedIsSurvived) {
    auto* popup = new TestPopup;
    const VTWndPtr watch(popup);
    popup->deleteWhenActivated = true;
    // Activation can come during Create or later, so its result is not asserted by itself; only
    // watch may be used from here on.
    const bool created = popup->Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true);
    EXPECT_TRUE(PumpUntil([&] { return !watch; }));
    EXPECT_FALSE(created && watch);
}

TEST_F(VTPopupWndTest, APopupDeletedByItsOwnerWhileBeingCentredFailsToCreate) {
    auto* popup = new TestPopup;
    // Create asks the owner where to centre, and the owner deletes the pop-up before it answers.
    // Create has to notice that and return false without touching the object.
    owner.deleteWhenAsked = popup;
    EXPECT_FALSE(popup->Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    // The owner clears the field when it is asked, which proves that the deletion happened at that
    // point.
    EXPECT_EQ(owner.deleteWhenAsked, nullptr);
}

TEST_F(VTPopupWndTest, APopupDeletedWhenTheFocusGoesBackIsNotTouchedAgain) {
    SetForegroundWindow(owner.GetHWND());
    owner.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == owner.GetHWND(); }));
    auto* popup = new TestPopup;
    popup->keyed = true;
    ASSERT_TRUE(popup->Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == popup->GetHWND(); }));
    // Set only now that the pop-up has the focus, so the next time the owner gets it is when OnOK
    // gives it back.
    owner.deleteOnFocus = popup;
    const VTWndPtr watch(popup);
    popup->OnOK();
    EXPECT_FALSE(watch);
    // The pop-up has a key, so an OnOK that went on after giving the focus back would have stored
    // a placement.
    EXPECT_TRUE(ReadPlacementBytes().IsEmpty()) << "nothing ran after the deletion";
}

TEST_F(VTPopupWndTest, APopupDeletedByItsCancelHandlerIsSurvived) {
    auto* popup = new TestPopup;
    ASSERT_TRUE(popup->Create(&owner, kPopupSize, /*topLevel=*/false, /*show=*/true));
    // Only Esc is to delete it, so the flag is set once creation is over.
    popup->deleteOnCancel = true;
    const VTWndPtr watch(popup);
    MSG escape = KeyMessage(popup->GetHWND(), WM_KEYDOWN, VK_ESCAPE);
    // The key counts as taken although the pop-up is gone; a message loop would otherwise pass it
    // on to a window that no longer exists.
    EXPECT_TRUE(popup->PreTranslateMessage(escape));
    EXPECT_FALSE(watch);
}

}  // namespace
