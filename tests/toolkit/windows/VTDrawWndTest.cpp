#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "foundation/system/VTModuleLoader.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StandInDisplay.h"
#include "tests/toolkit/support/TestWindow.h"
#include "tests/toolkit/windows/WindowTestSupport.h"
#include "toolkit/windows/VTControlsWnd.h"
#include "toolkit/windows/WndMessages.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr uint32_t kColourBits = 0xFFFFFF;
constexpr RECT kWindowRect{40, 40, 240, 190};
constexpr wchar_t kControlsClass[] = L"Corvel Controls Window";

/// Paints itself in one colour, with a spot of another.
class FilledWindow : public VTDrawWnd {
public:
    VT_WINDOW_DELETE(FilledWindow)

    bool Create(DWORD style = WS_POPUP, const RECT& rect = kWindowRect, VTWndPtr parent = {}) {
        return VTSystemWnd::Create(0, L"Corvel Filled Window", L"filled", style, rect, parent);
    }

    bool OnDraw(CGDIBuffer& buffer, const RECT& area, const POINT&) override {
        ++draws;
        if (deleteWhileDrawing) {
            DeleteWindow(this);
            return true;
        }
        buffer.GetCanvas()->FillRect(area, fill, kOpaque);
        if (spot) buffer.GetCanvas()->FillRect(*spot, kBlue, kOpaque);
        return true;
    }
    bool OnTimer(TimerId id) override {
        timers.push_back(id);
        return VTDrawWnd::OnTimer(id);
    }
    void Initialize() override {
        VTDrawWnd::Initialize();
        if (paintWhileCreated) SendMessageW(GetHWND(), WM_PAINT, 0, 0);
    }

    COLORREF fill = kRed;
    bool paintWhileCreated = false;
    std::optional<RECT> spot;
    bool deleteWhileDrawing = false;
    int draws = 0;
    std::vector<TimerId> timers;
};

/// Has a window paint `area` of itself into a new canvas of `size`, at `destination`.
VTOwned<IVTCanvas> RequestPicture(VTWnd& window, const RECT& area, SIZE size, POINT destination = {}) {
    VTOwned<IVTCanvas> target = CreateCanvas();
    if (!target || !target->Create(size.cx, size.cy)) return nullptr;
    VTPaintRequest request{.area = area, .canvas = target.get(), .destination = destination};
    if (!SendMessageW(window.GetHWND(), kMsgPaintRequest, reinterpret_cast<WPARAM>(&request), 0)) return nullptr;
    return target;
}

/// The colour that the window paints at a point of its client area.
COLORREF PixelOf(VTWnd& window, POINT at) {
    const VTOwned<IVTCanvas> picture = RequestPicture(window, {at.x, at.y, at.x + 1, at.y + 1}, {1, 1});
    return picture ? picture->GetPixel(0, 0) & kColourBits : CLR_INVALID;
}

class VTDrawWndTest : public testing::Test {
protected:
    /// The first picture loads the image module, and each class is noted by the application: both stay.
    static void SetUpTestSuite() {
        FilledWindow window;
        window.Create();
        PixelOf(window, {});
        window.AnimateRedraw(1, nullptr);
        VTControlsWnd controls;
        controls.Create(0, kControlsClass, L"", WS_POPUP, {}, {});
    }

    VTDrawWndTest() { EXPECT_TRUE(window.Create()); }

    LeakCheck leaks;
    const int registered = RegisteredWindowCount();
    FilledWindow window;
};

TEST_F(VTDrawWndTest, APaintRequestCopiesWhatTheWindowPaintsToItsDestination) {
    window.spot = RECT{10, 10, 20, 20};
    EXPECT_EQ(PixelOf(window, {15, 15}), kBlue);
    EXPECT_EQ(PixelOf(window, {50, 50}), kRed);

    const VTOwned<IVTCanvas> picture = RequestPicture(window, {5, 5, 25, 25}, {40, 40}, {10, 10});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetPixel(15, 15) & kColourBits, kBlue);
    EXPECT_EQ(picture->GetPixel(12, 12) & kColourBits, kRed);
    EXPECT_EQ(picture->GetPixel(35, 35), 0u) << "only the area's size is copied";

    EXPECT_EQ(SendMessageW(window.GetHWND(), kMsgPaintRequest, 0, 0), 0);
}

TEST_F(VTDrawWndTest, APaintWhileTheWindowIsBeingMadeDrawsNothing) {
    FilledWindow early;
    early.paintWhileCreated = true;
    ASSERT_TRUE(early.Create());
    EXPECT_EQ(early.draws, 0);
    SendMessageW(early.GetHWND(), WM_PAINT, 0, 0);
    EXPECT_EQ(early.draws, 1);
}

TEST_F(VTDrawWndTest, TheBufferStaysBetweenPaintsAndGoesWhenTheyStop) {
    PixelOf(window, {});
    EXPECT_NE(window.GetGDIBuffer().GetCanvas(), nullptr);
    constexpr TimerId kReleaseTimer{5002};
    EXPECT_TRUE(PumpUntil([&] { return std::ranges::count(window.timers, kReleaseTimer) > 0; }));
    EXPECT_EQ(window.GetGDIBuffer().GetCanvas(), nullptr);
    EXPECT_EQ(PixelOf(window, {}), kRed) << "the next paint makes a new one";
}

TEST(GetFadeAlpha, FallsAlongASquareRoot) {
    using std::chrono::milliseconds;
    const std::pair<int, int> cases[] = {{0, 255}, {100, 127}, {225, 63}, {400, 0}, {900, 0}, {-5, 255}};
    for (auto [elapsed, alpha] : cases) {
        EXPECT_EQ(GetFadeAlpha(milliseconds(elapsed), milliseconds(400)), alpha) << elapsed;
    }
    EXPECT_EQ(GetFadeAlpha(milliseconds(0), milliseconds(0)), 255);
}

TEST_F(VTDrawWndTest, AFadeOfARectangleReplacesTheLastOneAndNoTimeMeansNoFade) {
    RECT area{10, 10, 50, 50};
    EXPECT_TRUE(window.AnimateRedraw(0, &area));
    EXPECT_EQ(window.GetAnimationHelper().GetFadeCount(), 0);

    RECT whole{};
    EXPECT_TRUE(window.AnimateRedraw(400, &whole));
    EXPECT_EQ(whole, window.GetClientRect());
    EXPECT_TRUE(window.AnimateRedraw(400, nullptr));
    EXPECT_EQ(window.GetAnimationHelper().GetFadeCount(), 1);
    EXPECT_TRUE(window.AnimateRedraw(400, &area));
    EXPECT_EQ(window.GetAnimationHelper().GetFadeCount(), 2);
}

TEST_F(VTDrawWndTest, DuringAFadeTheOldPictureCoversTheNewOne) {
    constexpr int kLongFadeMs = 60000;
    ASSERT_TRUE(window.AnimateRedraw(kLongFadeMs, nullptr));
    window.fill = kGreen;
    const COLORREF fading = PixelOf(window, {50, 50});
    EXPECT_GT(GetRValue(fading), 240);
    EXPECT_LT(GetGValue(fading), 15);

    window.StopAnimation();
    EXPECT_EQ(PixelOf(window, {50, 50}), kGreen);
}

TEST_F(VTDrawWndTest, AWindowMadeAgainShowsNothingOfTheFadesOfTheLastOne) {
    constexpr int kLongFadeMs = 60000;
    ASSERT_TRUE(window.AnimateRedraw(kLongFadeMs, nullptr));
    window.Destroy();
    ASSERT_TRUE(window.Create());
    window.fill = kGreen;
    EXPECT_EQ(PixelOf(window, {50, 50}), kGreen);
}

TEST_F(VTDrawWndTest, AFadeEndsByItselfAndItsTimerStops) {
    ASSERT_TRUE(window.AnimateRedraw(60, nullptr));
    EXPECT_TRUE(PumpUntil([&] { return window.GetAnimationHelper().GetFadeCount() == 0; }));
    const size_t ticks = window.timers.size();
    window.timers.clear();
    EXPECT_GT(ticks, 0u);
    EXPECT_FALSE(KillTimer(window.GetHWND(), static_cast<UINT_PTR>(VAnimationHelper::kFadeTimer)));
}

TEST_F(VTDrawWndTest, ATransparentChildShowsWhatItsParentPaintsUnderIt) {
    window.fill = kGreen;
    window.spot = RECT{20, 20, 30, 30};
    VTControlsWnd child;
    ASSERT_TRUE(child.Create(0, kControlsClass, L"", WS_CHILD | WS_VISIBLE, {20, 20, 80, 80}, &window));
    EXPECT_EQ(PixelOf(child, {5, 5}), kBlue);
    EXPECT_EQ(PixelOf(child, {30, 30}), kGreen);
}

TEST_F(VTDrawWndTest, ATransparentTopLevelWindowPaintsTheDialogBackground) {
    VTControlsWnd topLevel;
    ASSERT_TRUE(topLevel.Create(0, kControlsClass, L"", WS_POPUP, {0, 0, 60, 60}, {}));
    CGDIBuffer expected;
    ASSERT_TRUE(expected.Prepare(60, 60, nullptr));
    expected.DrawDialogBackground(topLevel.GetClientRect());
    EXPECT_EQ(PixelOf(topLevel, {7, 9}), expected.GetCanvas()->GetPixel(7, 9) & kColourBits);
}

TEST_F(VTDrawWndTest, AControlsWindowPaintsItsControlsOverItsBackground) {
    VTControlsWnd host;
    ASSERT_TRUE(host.Create(0, kControlsClass, L"", WS_POPUP, {0, 0, 60, 60}, {}));
    TestWindow::Log log;
    TestWindow control("control", log);
    control.fill = kBlue;
    control.Create(&host, {10, 10, 30, 30});
    const COLORREF background = PixelOf(host, {40, 40});
    EXPECT_NE(background, kBlue);
    EXPECT_EQ(PixelOf(host, {20, 20}), kBlue);
    EXPECT_EQ(PixelOf(host, {9, 9}), background);
    EXPECT_TRUE(log.back().starts_with("control OnDraw 20x20 ")) << "in its own coordinates: " << log.back();
}

TEST_F(VTDrawWndTest, AWindowDeletedWhileItDrawsIsSurvived) {
    auto* doomed = new FilledWindow;
    ASSERT_TRUE(doomed->Create());
    doomed->deleteWhileDrawing = true;
    EXPECT_EQ(PixelOf(*doomed, {}), CLR_INVALID);
    EXPECT_EQ(RegisteredWindowCount(), registered + 1) << "the fixture's own";
}

TEST_F(VTDrawWndTest, CreatingPaintingAndClosingManyTimesLeavesNothingBehind) {
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        FilledWindow fading;
        ASSERT_TRUE(fading.Create());
        ASSERT_EQ(PixelOf(fading, {1, 1}), kRed);
        fading.AnimateRedraw(1000, nullptr);
        fading.Destroy();
    }
    EXPECT_EQ(RegisteredWindowCount(), registered + 1);
}

}  // namespace
