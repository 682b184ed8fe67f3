/*
 * Runs real tooltip windows on the desktop: it moves the system cursor, runs the thread's messages
 * and compares what shows with the expected text, size and place. The fixture opens a host window
 * with a button. A test either gives the button a tooltip text, or makes a `VTTooltipWnd` of its
 * own, aims it at the button and calls `OnCursorMove` by hand to arm it. Both ways then go through
 * `PumpMessagesUntil`, as timers and fetched results arrive while messages run. `WorkerSource` and
 * `HeldMessages` let a test hold a fetch and its delivery at a chosen point. The tests share the
 * one cursor and the foreground window, so they cannot run side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "foundation/contracts/IVTMainThreadMessageManager.h"
#include "foundation/system/VTHandle.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/system/VTSettings.h"
#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/ToolsOverride.h"
#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTStatic.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/tooltips/VTTooltipWnd.h"
#include "toolkit/windows/VTControlsWnd.h"
#include "toolkit/windows/VTMonitor.h"

// In the global namespace like `RECT` itself, which is where GoogleTest looks for it.
inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr wchar_t kHostClass[] = L"Corvel Tooltip Test Host";
constexpr SIZE kHostSize{400, 200};
/// In the host's client coordinates.
constexpr RECT kButtonRect{20, 20, 260, 60};
constexpr RECT kLabelRect{20, 100, 260, 140};
// Inside `kButtonRect`. With the host at {200, 200} it is {260, 240} on the screen.
constexpr POINT kOnButton{60, 40};
constexpr wchar_t kSettingsSection[] = L"Properties";
constexpr wchar_t kTooltipSetting[] = L"View - Tool Tips";

/// Runs this thread's messages until `done` holds, for ten seconds at most. Answers `done`.
template <class Condition>
bool PumpMessagesUntil(Condition done) {
    constexpr auto kLimit = std::chrono::seconds(10);
    constexpr DWORD kWaitMs = 10;
    const auto end = steady_clock::now() + kLimit;
    while (!done()) {
        // `done` is asked before the clock, so a condition met by the last batch of messages still
        // counts.
        if (steady_clock::now() > end) return false;
        // Wakes for a message or after 10 ms, because a condition that depends on the clock or on
        // another thread brings no message with it.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitMs, QS_ALLINPUT);
        // The queue is emptied before `done` is asked again, so a state that lasts just from one
        // message to the next can be missed.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    return true;
}

bool IsShown(const VTTooltipWnd* tooltip) {
    // An armed tooltip already has a window, but an invisible one, so having a window is not
    // enough. Null is allowed, as a button has no tooltip object at first.
    return tooltip && tooltip->IsWindow() && IsWindowVisible(tooltip->GetHWND());
}

/// The user's tooltip setting while it lives.
class ScopedTooltipSetting {
public:
    explicit ScopedTooltipSetting(int value) { VTSettings(kSettingsSection).SetInt(kTooltipSetting, value); }
    ScopedTooltipSetting(const ScopedTooltipSetting&) = delete;
    ScopedTooltipSetting& operator=(const ScopedTooltipSetting&) = delete;
    // Leaves the setting at 1, whatever it held before.
    ~ScopedTooltipSetting() { VTSettings(kSettingsSection).SetInt(kTooltipSetting, 1); }
};

/// A slow source: its content comes from `Fetch` on a worker thread, after `release` is set or a while has passed.
class WorkerSource final : public ITooltipGetInfo {
public:
    static constexpr wchar_t kFetchedText[] = L"Fetched on the worker";

    void GetKey(TooltipContentKey& key, const POINT&) override { key = {{1, 2, 3}}; }
    // Leaves text and image alone and asks for the worker, so the content has to come from
    // `Fetch`.
    bool GetContent(const TooltipContentKey&, VTString*, TooltipImageHolder*, bool* needsWorker) override {
        *needsWorker = true;
        return true;
    }
    bool Fetch(const TooltipContentKey&, VTString* text, TooltipImageHolder*) override {
        fetchThread = GetCurrentThreadId();
        // Opens a real handle, since the one from `GetCurrentThread` would mean whichever thread
        // uses it. `SYNCHRONIZE` is enough to wait for the thread's end.
        worker.reset(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
        // Signalled after `fetchThread` and `worker` are set, so a test that has seen `started`
        // may read both.
        SetEvent(started.get());
        // The result of the wait is ignored: the text is delivered whether `release` was set or
        // the time ran out.
        WaitForSingleObject(release.get(), releaseAfterMs);
        *text = kFetchedText;
        return true;
    }
    int GetDelay(const TooltipContentKey&) override { return -1; }
    void AdjustPlacement(const TooltipContentKey&, RECT*) override {}
    RECT* GetCursorBox(RECT* out, const TooltipContentKey& key, const POINT& cursor) override {
        return m_default.GetCursorBox(out, key, cursor);
    }
    bool UseMargins() override { return true; }

    // Atomic because the worker writes it and the test's thread reads it.
    std::atomic<DWORD> fetchThread = 0;
    /// The thread that fetches, set before `started`.
    VTHandle worker;
    // Both events reset by hand, so that polling `started` does not use up the signal.
    VTHandle started{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    VTHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // Bounds the wait, so a test that fails before it sets `release` still ends. It must be set
    // before the tooltip is armed.
    DWORD releaseAfterMs = 10000;

private:
    CDefaultTooltipInfo m_default;
};

/// Main-thread messages that are held until they are flushed, so that a test sees what was posted and delivered.
class HeldMessages final : public IVTMainThreadMessageManager {
public:
    // May be called from the worker, hence the lock around the queue.
    bool Post(IMainThreadMessageManagerCallback* callback, int code, intptr_t param) override {
        const std::scoped_lock lock(m_mutex);
        m_pending.push_back({callback, code, param});
        ++posted;
        return true;
    }
    bool Flush(IMainThreadMessageManagerCallback* callback) override {
        // `Take` gives up the lock before the callback runs, so the callback may itself post or
        // remove messages; the mutex is not recursive and would otherwise block. What it posts for
        // the same callback is delivered in this flush too.
        for (Pending next{}; Take(callback, next);) {
            ++delivered;
            next.callback->ProcessMainThreadMessage(next.code, next.param, 0);
        }
        return true;
    }
    void RemoveCallback(IMainThreadMessageManagerCallback* callback) override {
        const std::scoped_lock lock(m_mutex);
        // Drops what waits for this callback and leaves `posted` as it is, so a dropped message
        // shows as posted but neither delivered nor pending.
        std::erase_if(m_pending, [&](const Pending& pending) { return pending.callback == callback; });
    }

    size_t PendingCount() {
        const std::scoped_lock lock(m_mutex);
        return m_pending.size();
    }

    std::atomic<int> posted = 0;
    int delivered = 0;

private:
    struct Pending {
        IMainThreadMessageManagerCallback* callback;
        int code;
        intptr_t param;
    };

    bool Take(IMainThreadMessageManagerCallback* callback, Pending& next) {
        const std::scoped_lock lock(m_mutex);
        // Finds the oldest message of this callback, which keeps each callback's messages in order
        // and leaves those of others in place.
        const auto found = std::ranges::find(m_pending, callback, &Pending::callback);
        if (found == m_pending.end()) return false;
        // Copied out first, because `erase` invalidates `found`.
        next = *found;
        m_pending.erase(found);
        return true;
    }

    std::mutex m_mutex;
    std::deque<Pending> m_pending;
};

/// A shown, focused window with a button and a label, and the cursor away from both.
class TooltipTest : public testing::Test {
protected:
    /// Makes what lives as long as the program, such as the window classes, before a test counts allocations.
    static void SetUpTestSuite() {
        VTControlsWnd host;
        host.Create(0, kHostClass, L"", WS_POPUP, {}, nullptr);
        host.CreateButton(L"");
        VTTooltipWnd tooltip;
        tooltip.CreateTooltipWindow();
        GetFontFactory()->MeasureText(L"", nullptr, 0, INT_MAX);
    }

    TooltipTest() { Open({200, 200}); }
    ~TooltipTest() override { host.reset(); }

    void Open(const POINT& corner, const SIZE& size = kHostSize) {
        // The old host goes before the new one is made, so a test can call `Open` again for
        // another place or size.
        host.reset();
        host = std::make_unique<VTControlsWnd>();
        host->Create(0, kHostClass, L"", WS_POPUP | WS_VISIBLE, MakeRect(corner, size), nullptr);
        // A plain pointer into the host's controls, to be used only while this host lives.
        button = host->CreateButton(L"Play").Get();
        button->SetWindowPos(kButtonRect, 0, nullptr);
        SetForegroundWindow(host->GetHWND());
        SetFocus(host->GetHWND());
        // {5, 5} lies in the host but outside the button and the label, so no tooltip is armed by
        // a cursor left over from the test before.
        MoveCursor({5, 5});
        // Paints at once, so that the first painting does not fall into the time a test measures.
        UpdateWindow(host->GetHWND());
    }

    /// In the host's client coordinates.
    POINT MoveCursor(const POINT& point) {
        // The host is a popup without a frame, so its window corner is also the origin of its
        // client coordinates.
        const POINT screen = TopLeft(host->GetWindowRect()) + point;
        SetCursorPos(screen.x, screen.y);
        return screen;
    }

    // Declared before the host, so it is made first and destroyed last and its life encloses the
    // host's.
    LeakCheck leaks;
    std::unique_ptr<VTControlsWnd> host;
    VTButton* button = nullptr;
};

TEST_F(TooltipTest, AppearsAfterItsDelayBelowTheCursorSizedToItsText) {
    constexpr int kDelayMs = 1000;
    constexpr wchar_t kText[] = L"Plays the file";
    button->SetTooltipText(kText);
    button->SetTooltipDelay(kDelayMs);

    // Read before the cursor moves, so the measured time is at least as long as the tooltip's own
    // wait. A slow machine cannot make the tooltip look early.
    const auto beforeArming = steady_clock::now();
    const POINT cursor = MoveCursor(kOnButton);
    bool shownEarly = false;
    ASSERT_TRUE(PumpMessagesUntil([&] {
        const bool shown = IsShown(button->GetTooltipWindow());
        // Remembers an early showing, which the final state would no longer tell.
        shownEarly = shownEarly || (shown && steady_clock::now() - beforeArming < milliseconds(kDelayMs));
        return shown;
    }));
    EXPECT_FALSE(shownEarly);

    // The body is the text and 6 on each side, and leaves room for the shadow at the right and the bottom.
    VTTooltipWnd& tooltip = *button->GetTooltipWindow();
    // A canvas used just to learn how wide the margins for the shadow are.
    VTOwned<IVTCanvas> scratch = CreateCanvas();
    scratch->EnableMargins(true);
    const RECT margins = *scratch->GetMargins();
    const SIZE text = GetFontFactory()->MeasureText(kText, nullptr, 0, INT_MAX);
    // The body starts at the left and bottom edges of the cursor box, 5 left of the cursor and 20
    // below it. With the cursor at {260, 240} that is {255, 260}. The 12 is the padding of 6 on
    // both sides.
    const RECT body{cursor.x - 5, cursor.y + 20, cursor.x - 5 + text.cx + 12, cursor.y + 20 + text.cy + 12};
    const RECT expected{body.left - margins.left, body.top - margins.top, body.right + margins.right,
                        body.bottom + margins.bottom};
    EXPECT_EQ(tooltip.GetTooltipRect(), expected);
    // Asks Windows as well, so that the rectangle the tooltip reports cannot differ from the one
    // on the screen.
    RECT onScreen{};
    GetWindowRect(tooltip.GetHWND(), &onScreen);
    EXPECT_EQ(onScreen, expected);
    EXPECT_TRUE(GetWindowLongW(tooltip.GetHWND(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The surface covers the whole window, with the margins and not just the body.
    EXPECT_EQ(tooltip.GetSurface()->GetWidth(), Width(expected));
}

/// The default content, with a delay of its own.
class DelayedSource final : public ITooltipGetInfo {
public:
    explicit DelayedSource(int delayMs) : m_delayMs(delayMs) { m_default.SetText(L"Plays the file"); }

    void GetKey(TooltipContentKey& key, const POINT& cursor) override { m_default.GetKey(key, cursor); }
    bool GetContent(const TooltipContentKey& key, VTString* text, TooltipImageHolder* image,
                    bool* needsWorker) override {
        return m_default.GetContent(key, text, image, needsWorker);
    }
    // Not needed for the content, as the default source does not ask for a worker.
    bool Fetch(const TooltipContentKey&, VTString*, TooltipImageHolder*) override { return true; }
    int GetDelay(const TooltipContentKey&) override { return m_delayMs; }
    void AdjustPlacement(const TooltipContentKey&, RECT*) override {}
    RECT* GetCursorBox(RECT* out, const TooltipContentKey& key, const POINT& cursor) override {
        return m_default.GetCursorBox(out, key, cursor);
    }
    bool UseMargins() override { return true; }

private:
    CDefaultTooltipInfo m_default;
    int m_delayMs;
};

TEST_F(TooltipTest, ASourcesOwnDelayCountsAndOneBelowOneMsTakesTheTooltips) {
    // A source delay of 1500 beats the tooltip's 1. A source delay of 0 is below 1 ms, so the
    // tooltip's 1200 counts.
    const struct { int sourceDelayMs, showDelayMs, expectedMs; } cases[] = {{1500, 1, 1500}, {0, 1200, 1200}};
    for (const auto& c : cases) {
        // Declared before the tooltip, which holds a pointer to it, and so destroyed after it.
        DelayedSource source(c.sourceDelayMs);
        VTTooltipWnd tooltip;
        tooltip.SetTargetWindow(button);
        tooltip.SetCurrentSource(&source);
        tooltip.SetShowDelay(c.showDelayMs);
        MoveCursor(kOnButton);
        const auto beforeArming = steady_clock::now();
        // The button has no tooltip text here, so this tooltip has to be told of the move by hand.
        tooltip.OnCursorMove();
        bool shownEarly = false;
        ASSERT_TRUE(PumpMessagesUntil([&] {
            const bool shown = IsShown(&tooltip);
            shownEarly = shownEarly || (shown && steady_clock::now() - beforeArming < milliseconds(c.expectedMs));
            return shown;
        })) << c.sourceDelayMs;
        EXPECT_FALSE(shownEarly) << c.sourceDelayMs;
        // Takes the cursor off the button, so that the next case arms its tooltip with a fresh
        // move.
        MoveCursor({5, 5});
    }
}

TEST_F(TooltipTest, AnImageBesideATextIsNoTallerThanItAndAtMostTwoAndAHalfTimesAsWide) {
    VTOwned<IVTCanvas> image = CreateCanvas();
    image->Create(400, 100);
    image->FillRect({}, RGB(200, 40, 90), kOpaque);
    constexpr wchar_t kText[] = L"Unbreakable.wv\nCover: front";
    VTTooltipWnd tooltip;
    tooltip.SetTargetWindow(button);
    tooltip.GetDefaultSource().SetText(kText);
    tooltip.GetDefaultSource().SetImage(image.get());
    tooltip.SetShowDelay(1);
    MoveCursor(kOnButton);
    tooltip.OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));

    VTOwned<IVTCanvas> scratch = CreateCanvas();
    scratch->EnableMargins(true);
    const RECT margins = *scratch->GetMargins();
    const SIZE text = GetFontFactory()->MeasureText(kText, nullptr, 0, INT_MAX);
    // The image of 4 to 1 is cut to 2.5 to 1 and takes the text's height: beside a text 32 high it
    // is 80 wide.
    const int imageWidth = static_cast<int>(std::lround(text.cy * 2.5));
    const RECT rect = tooltip.GetTooltipRect();
    // The three sixes are the left padding, the gap between image and text, and the right padding.
    EXPECT_EQ(Width(rect), margins.left + 6 + imageWidth + 6 + text.cx + 6 + margins.right);
    EXPECT_EQ(Height(rect), margins.top + 6 + text.cy + 6 + margins.bottom);
    // The image fills its place, left of the text.
    IVTCanvas& surface = *tooltip.GetSurface();
    // Looks at the middle of the image's place. The mask drops the alpha byte, which `RGB` leaves
    // at 0.
    EXPECT_EQ(surface.GetPixel(margins.left + 6 + imageWidth / 2, margins.top + 6 + text.cy / 2) & 0xFFFFFF,
              RGB(200, 40, 90));
}

TEST_F(TooltipTest, AnImageAloneLeavesNoRoomForAText) {
    // Each body is the image and 12 more in both directions, such as 100 x 50 in 112 x 62. A gap
    // kept for the absent text would add 6, and a least size would show with the image of 8 x 8.
    const struct {
        bool imageAbove;
        SIZE image, body;
    } cases[] = {{true, {100, 50}, {112, 62}}, {false, {8, 8}, {20, 20}}};
    VTOwned<IVTCanvas> scratch = CreateCanvas();
    scratch->EnableMargins(true);
    const RECT margins = *scratch->GetMargins();
    for (const auto& c : cases) {
        VTOwned<IVTCanvas> image = CreateCanvas();
        image->Create(c.image.cx, c.image.cy);
        VTTooltipWnd tooltip;
        tooltip.SetTargetWindow(button);
        tooltip.GetDefaultSource().SetImage(image.get());
        tooltip.SetArrangement({.imageAbove = c.imageAbove, .imageLimitedToText = true});
        tooltip.SetShowDelay(1);
        MoveCursor(kOnButton);
        tooltip.OnCursorMove();
        ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); })) << c.imageAbove;
        const RECT rect = tooltip.GetTooltipRect();
        EXPECT_EQ(Width(rect), margins.left + c.body.cx + margins.right) << c.imageAbove;
        EXPECT_EQ(Height(rect), margins.top + c.body.cy + margins.bottom) << c.imageAbove;
        MoveCursor({5, 5});
    }
}

TEST_F(TooltipTest, APlainTooltipIsWhiteUnderDarkTextAndBlackUnderLightText) {
    // `kThemeColour` leaves the text colour to the theme, whose text counts as dark here. The
    // light grey has every channel above 128 and so gets black.
    const std::pair<int32_t, COLORREF> cases[] = {
        {VTTooltipWnd::kThemeColour, RGB(255, 255, 255)},
        {RGB(200, 200, 200), RGB(0, 0, 0)},
    };
    for (const auto& [textColour, background] : cases) {
        VTTooltipWnd tooltip;
        tooltip.SetTargetWindow(button);
        tooltip.GetDefaultSource().SetText(L"Plays the file");
        tooltip.SetStyled(false);
        tooltip.SetColours(VTTooltipWnd::kThemeColour, textColour, VTTooltipWnd::kThemeColour, 255);
        tooltip.SetShowDelay(1);
        MoveCursor(kOnButton);
        tooltip.OnCursorMove();
        ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));
        // {3, 3} lies in the padding of 6, where no text can cover the background. The added byte
        // is full opacity.
        EXPECT_EQ(tooltip.GetSurface()->GetPixel(3, 3), background | 0xFF000000) << textColour;
        MoveCursor({5, 5});
    }
}

TEST_F(TooltipTest, ASecondTooltipGoesBelowTheFirst) {
    VTTooltipWnd first;
    VTTooltipWnd second;
    for (VTTooltipWnd* tooltip : {&first, &second}) {
        tooltip->SetTargetWindow(button);
        tooltip->GetDefaultSource().SetText(L"Plays the file");
        tooltip->SetShowDelay(1);
    }
    MoveCursor(kOnButton);
    first.OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&first); }));
    // Armed only once the first is on the screen, because it is a visible tooltip that the second
    // has to make way for.
    second.OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&second); }));
    // The whole windows touch, shadows included. The left edges agree because both start from the
    // same cursor position.
    EXPECT_EQ(second.GetTooltipRect().top, first.GetTooltipRect().bottom);
    EXPECT_EQ(second.GetTooltipRect().left, first.GetTooltipRect().left);
}

TEST_F(TooltipTest, StaysNearWhereItWasArmedHidesBeyondAndIsArmedAgainAtTheNextMove) {
    VTTooltipWnd tooltip;
    tooltip.SetTargetWindow(button);
    tooltip.GetDefaultSource().SetText(L"Plays the file");
    tooltip.SetShowDelay(1);
    MoveCursor(kOnButton);
    tooltip.OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));

    // 50 pixels from where it was armed is still near enough; the 70 below are too far. The limit
    // lies somewhere between the two.
    MoveCursor({kOnButton.x + 50, kOnButton.y});
    tooltip.OnCursorMove();
    EXPECT_TRUE(IsShown(&tooltip));

    MoveCursor({kOnButton.x + 70, kOnButton.y});
    tooltip.OnCursorMove();
    // Hiding destroys the window at once, within the call and without a message being run.
    EXPECT_FALSE(tooltip.IsWindow());
    tooltip.OnCursorMove();
    EXPECT_FALSE(tooltip.IsWindow()) << "the cursor has not moved";

    // One pixel is enough to count as a new move.
    MoveCursor({kOnButton.x + 71, kOnButton.y});
    tooltip.OnCursorMove();
    // Arming makes the window straight away, and it stays invisible until the delay has passed.
    EXPECT_TRUE(tooltip.IsWindow());
    EXPECT_FALSE(IsShown(&tooltip));
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));
}

TEST_F(TooltipTest, FetchesAgainWhileShownOnlyWhenForcedOrItsTextHasChanged) {
    VTTooltipWnd tooltip;
    tooltip.SetTargetWindow(button);
    tooltip.GetDefaultSource().SetText(L"Play");
    tooltip.SetShowDelay(1);
    MoveCursor(kOnButton);
    tooltip.OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));
    const RECT first = tooltip.GetTooltipRect();

    // The text and so its key are unchanged, which leaves the tooltip as it is.
    tooltip.Track(/*force=*/false);
    EXPECT_EQ(tooltip.GetTooltipRect(), first);

    // Laid out again while shown, it leaves no room for a shadow, which the first showing has cast already.
    tooltip.GetDefaultSource().SetText(L"Plays the file");
    // The new text has another hash and so another key, which is enough to lay the tooltip out
    // again without force.
    tooltip.Track(/*force=*/false);
    const RECT second = tooltip.GetTooltipRect();
    EXPECT_GT(Width(second), Width(first));
    EXPECT_TRUE(IsShown(&tooltip));

    // Forced, the same content is laid out anew and must come to the same rectangle, without the
    // tooltip vanishing meanwhile.
    tooltip.Track(/*force=*/true);
    EXPECT_EQ(tooltip.GetTooltipRect(), second);
    EXPECT_TRUE(IsShown(&tooltip));
}

TEST_F(TooltipTest, HidesAtItsTimeOrWhenItsTargetIsHidden) {
    VTTooltipWnd tooltip;
    tooltip.SetTargetWindow(button);
    tooltip.GetDefaultSource().SetText(L"Plays the file");
    tooltip.SetShowDelay(1);
    tooltip.SetAutoHideTime(300);
    MoveCursor(kOnButton);
    tooltip.OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));
    // Waits for the window to be gone, not just invisible.
    ASSERT_TRUE(PumpMessagesUntil([&] { return !tooltip.IsWindow(); }));

    // With 0 the tooltip does not hide by time, so its end below can come only from the hidden
    // target.
    tooltip.SetAutoHideTime(0);
    // A move by one pixel, as the tooltip is not armed again at the position where it was hidden.
    MoveCursor({kOnButton.x + 1, kOnButton.y});
    tooltip.OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));
    button->Show(false);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !tooltip.IsWindow(); }));
}

TEST_F(TooltipTest, StaysOnTheMonitorAndGoesAboveTheCursorNearItsBottom) {
    VTMonitor monitors;
    const RECT monitor = monitors.GetMonitorRect();
    // The button's bottom is just above the monitor's, the rest of the window below it.
    Open({monitor.right - kHostSize.cx, monitor.bottom - kButtonRect.bottom - 10});
    button->SetTooltipText(
        L"A correction file makes the playback of a hybrid file lossless; without one, the file plays in the smaller "
        L"quality that its main part holds. The correction file lies beside the file, with a name that ends in c.");
    button->SetTooltipDelay(1);
    // On a monitor of 1600 x 1200 the host's corner is {1200, 1130} and the cursor goes to {1455,
    // 1185}. That leaves 15 pixels below it, so the tooltip has to go above, and a body that
    // starts there would also run off the right edge.
    const POINT cursor = MoveCursor({kButtonRect.right - 5, kButtonRect.bottom - 5});

    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(button->GetTooltipWindow()); }));
    const RECT rect = button->GetTooltipWindow()->GetTooltipRect();
    EXPECT_TRUE(Contains(monitor, rect)) << testing::PrintToString(rect);
    // The cursor box starts 10 above the cursor.
    EXPECT_LE(rect.bottom, cursor.y - 10 + 5) << "the shadow may reach into the cursor box, the body not";
    // Higher than three lines, which shows that the text was wrapped.
    EXPECT_GT(Height(rect), 3 * GetFontFactory()->MeasureText(L"", nullptr, 0, INT_MAX).cy);
}

TEST_F(TooltipTest, TheUsersSettingHoldsBackAButtonsTooltipButNotALabels) {
    auto label = MakeWindow<VTStatic>();
    label->Create(host.get(), L"Unbreakable.wv", nullptr);
    label->SetStaticStyle(label->GetStaticStyle() | kStaticWholeArea);
    label->SetWindowPos(kLabelRect, 0, nullptr);
    // `label` is empty after the move, so the control is reached through the pointer that the host
    // answers.
    VTStatic* const labelControl = host->AddOwnedControl(std::move(label)).Get();
    labelControl->SetTooltipText(L"The file that plays");
    labelControl->SetTooltipDelay(1);
    button->SetTooltipText(L"Plays the file");
    button->SetTooltipDelay(1);

    // Both values hold back the button's tooltip, and neither affects the label's.
    for (const int off : {0, 3}) {
        const ScopedTooltipSetting setting(off);
        MoveCursor(kOnButton);
        // The tooltip is armed, and destroyed when it finds that it may not show.
        ASSERT_TRUE(PumpMessagesUntil([&] { return button->GetTooltipWindow() != nullptr; })) << off;
        bool shown = false;
        ASSERT_TRUE(PumpMessagesUntil([&] {
            shown = shown || IsShown(button->GetTooltipWindow());
            // The tooltip object stays while its window goes, so the pointer found above is still
            // valid here.
            return !button->GetTooltipWindow()->IsWindow();
        })) << off;
        EXPECT_FALSE(shown) << off;

        MoveCursor({kLabelRect.left + 10, kLabelRect.top + 10});
        ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(labelControl->GetTooltipWindow()); })) << off;
        MoveCursor({5, 5});
        // Off the label its tooltip object goes as well. Waiting for that lets the second round
        // start without one left over.
        ASSERT_TRUE(PumpMessagesUntil([&] { return !labelControl->GetTooltipWindow(); })) << off;
    }
}

TEST_F(TooltipTest, ASlowSourceIsFetchedOnTheWorkerAndShownOnTheMainThread) {
    WorkerSource source;
    // `Fetch` does not wait, so the test needs no `release`.
    source.releaseAfterMs = 0;
    VTTooltipWnd tooltip;
    tooltip.SetTargetWindow(button);
    tooltip.SetCurrentSource(&source);
    tooltip.SetShowDelay(1);
    MoveCursor(kOnButton);
    tooltip.OnCursorMove();

    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));
    EXPECT_NE(source.fetchThread, GetCurrentThreadId());
    // Zero would mean that `Fetch` had not run, which the comparison above would let pass.
    EXPECT_NE(source.fetchThread, 0u);
    // The step that showed the result let go of its worker.
    EXPECT_FALSE(tooltip.IsFetching());
    const SIZE text = GetFontFactory()->MeasureText(WorkerSource::kFetchedText, nullptr, 0, INT_MAX);
    // A lower bound, because the margins for the shadow come on top of the text and its padding.
    EXPECT_GE(Width(tooltip.GetTooltipRect()), text.cx + 12);
}

TEST_F(TooltipTest, AFetchedResultIsDroppedWhenTheCursorHasLeftTheTarget) {
    WorkerSource source;
    VTTooltipWnd tooltip;
    tooltip.SetTargetWindow(button);
    tooltip.SetCurrentSource(&source);
    tooltip.SetShowDelay(1);
    MoveCursor(kOnButton);
    tooltip.OnCursorMove();
    // A wait of 0 ms just polls, so messages keep running; a blocking wait would stop the timer
    // that starts the fetch.
    ASSERT_TRUE(PumpMessagesUntil([&] { return WaitForSingleObject(source.started.get(), 0) == WAIT_OBJECT_0; }));

    // {60, 195} is below the button but still in the host. The cursor leaves before `release` is
    // set, so the result is sure to arrive when it is away.
    MoveCursor({kOnButton.x, kHostSize.cy - 5});
    SetEvent(source.release.get());
    bool shown = false;
    ASSERT_TRUE(PumpMessagesUntil([&] {
        shown = shown || IsShown(&tooltip);
        // The tooltip drops the result by destroying its window, which ends the wait.
        return !tooltip.IsWindow();
    }));
    EXPECT_FALSE(shown);
}

TEST_F(TooltipTest, DeletingATooltipDuringAFetchWaitsForItAndDeliversNothing) {
    HeldMessages messages;
    // Declared after `messages` and so destroyed first: the real tools are back before the held
    // messages go.
    ToolsOverride tools;
    tools.mainThreadMessages = &messages;
    WorkerSource source;
    // `release` is not set in this test, so the fetch ends by itself after 200 ms. That is long
    // enough for the deletion below to begin while it still runs.
    source.releaseAfterMs = 200;
    // On the heap, so that the test can delete it at a chosen moment while the source and the
    // messages live on.
    auto tooltip = std::make_unique<VTTooltipWnd>();
    tooltip->SetTargetWindow(button);
    tooltip->SetCurrentSource(&source);
    tooltip->SetShowDelay(1);
    MoveCursor(kOnButton);
    tooltip->OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return WaitForSingleObject(source.started.get(), 0) == WAIT_OBJECT_0; }));
    // Returns only when the worker has ended; the worker would otherwise go on using a deleted
    // tooltip.
    tooltip.reset();

    // The worker had ended, and had posted its result, before the tooltip went.
    EXPECT_EQ(WaitForSingleObject(source.worker.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(messages.posted, 1);
    // Nothing was flushed to the tooltip while it was being destroyed.
    EXPECT_EQ(messages.delivered, 0);
    EXPECT_EQ(messages.PendingCount(), 0u) << "nothing is left to deliver later either";
}

/// Tells scripts/screenshots where a tooltip shows, in "NAME.ready", and waits until it has taken its picture and made
/// "NAME.done". The fade-in is over by then.
void OfferForPicture(const char* name, const RECT& area) {
    const auto settled = steady_clock::now() + milliseconds(600);
    // The condition is just the clock, so the answer carries no news. Messages have to run, or the
    // fade-in would stand still.
    PumpMessagesUntil([&] { return steady_clock::now() > settled; });
    const std::string ready = std::string(name) + ".ready";
    const std::string done = std::string(name) + ".done";
    // Written under another name and then renamed, so that the script does not find a half-written
    // file. If the file cannot be opened, the wait below simply runs out.
    if (FILE* file = std::fopen((ready + ".part").c_str(), "wb")) {
        std::fprintf(file, "%ld %ld %ld %ld\n", area.left, area.top, area.right, area.bottom);
        std::fclose(file);
        std::rename((ready + ".part").c_str(), ready.c_str());
    }
    const auto exists = [&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; };
    // Each round lasts ten seconds at most, so the wait ends after about a minute even if the
    // script does not answer.
    for (int attempt = 0; attempt < 6 && !exists(); ++attempt) PumpMessagesUntil(exists);
}

/// A picture for an image tooltip: a gradient with a frame and a title.
VTOwned<IVTCanvas> MakeCoverPicture() {
    constexpr SIZE kSize{160, 120};
    VTOwned<IVTCanvas> picture = CreateCanvas();
    picture->Create(kSize.cx, kSize.cy);
    // The colours of the four corners, passed as a grid of 2 by 2.
    const COLORREF corners[] = {RGB(30, 60, 160), RGB(200, 40, 90), RGB(250, 200, 40), RGB(20, 150, 110)};
    picture->FillGradient(picture->GetRect(), corners, 2, 2);
    picture->FrameRect({20, 20, 140, 100}, RGB(255, 255, 255), 200);
    RECT title{20, 45, 140, 75};
    picture->DrawText(L"Unbreakable", title, RGB(255, 255, 255), nullptr,
                      kTextCentre | kTextVerticalCentre | kTextSingleLine);
    // Comes last, so that it also covers the pixels that the frame and the title have written.
    picture->FixAlpha(kOpaque, {});
    return picture;
}

// For the pictures of the documentation; run by scripts/screenshots.
TEST_F(TooltipTest, DISABLED_ShowsATextAndAnImageTooltipForTheirPictures) {
    constexpr int kAround = 16;
    // Twice the usual height, so that the host lies behind the tooltip, which starts 20 below the
    // cursor.
    Open({200, 200}, {kHostSize.cx, 2 * kHostSize.cy});
    button->SetTooltipText(L"Plays the file from where it stopped\nShift and click: from the start");
    button->SetTooltipDelay(1);
    MoveCursor(kOnButton);
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(button->GetTooltipWindow()); }));
    OfferForPicture("tooltip-text", Inflate(button->GetTooltipWindow()->GetTooltipRect(), kAround, kAround));
    // The button's own tooltip must be gone before the next one shows, which would otherwise be
    // placed below it and share the picture.
    button->SetTooltipText(L"");
    MoveCursor({5, 5});
    ASSERT_TRUE(PumpMessagesUntil([&] { return !button->GetTooltipWindow(); }));

    const VTOwned<IVTCanvas> picture = MakeCoverPicture();
    VTTooltipWnd tooltip;
    tooltip.SetTargetWindow(button);
    tooltip.GetDefaultSource().SetText(L"Unbreakable.wv\n4:12, 44.1 kHz, lossless\nCover: front");
    tooltip.GetDefaultSource().SetImage(picture.get());
    // Lifts the limit to the text's height, so the picture of 160 x 120 may be higher than the
    // three lines beside it.
    tooltip.SetArrangement({.imageAbove = false, .imageLimitedToText = false});
    tooltip.SetShowDelay(1);
    MoveCursor(kOnButton);
    tooltip.OnCursorMove();
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsShown(&tooltip); }));
    OfferForPicture("tooltip-image", Inflate(tooltip.GetTooltipRect(), kAround, kAround));
}

}  // namespace
