#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/contracts/IVTTools.h"
#include "foundation/files/ApplicationFolders.h"
#include "foundation/system/VTApp.h"
#include "foundation/system/VTModuleLoader.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StandInDisplay.h"
#include "tests/toolkit/support/TestWindow.h"
#include "tests/toolkit/windows/LoggingWindow.h"
#include "tests/toolkit/windows/WindowTestSupport.h"
#include "toolkit/windows/WndMessages.h"

namespace {

constexpr TimerId kTestTimer{77};
constexpr UINT kDeletingQuery = WM_APP + 5;

LRESULT Send(VTWnd& window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window.GetHWND(), message, wParam, lParam);
}

constexpr int kIconSide = 32;

#pragma pack(push, 2)
/// The head of an icon file that holds one image.
struct IconFileHead {
    uint16_t reserved = 0;
    uint16_t type = 1;
    uint16_t count = 1;
    uint8_t width = kIconSide;
    uint8_t height = kIconSide;
    uint8_t colourCount = 0;
    uint8_t reservedByte = 0;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 32;
    uint32_t imageBytes = 0;
    uint32_t imageOffset = sizeof(IconFileHead);
};
#pragma pack(pop)

/// The image of an icon: its colours, then a mask of one bit a pixel.
struct IconImage {
    BITMAPINFOHEADER info;
    uint32_t colours[kIconSide * kIconSide];
    uint32_t mask[kIconSide];
};

/// An icon file of one opaque colour.
std::string IconFile() {
    constexpr uint32_t kOpaqueRed = 0xFFFF0000;
    const IconFileHead head{.imageBytes = sizeof(IconImage)};
    IconImage image{};
    // The height counts the colours and the mask.
    image.info.biSize = sizeof(BITMAPINFOHEADER);
    image.info.biWidth = kIconSide;
    image.info.biHeight = 2 * kIconSide;
    image.info.biPlanes = 1;
    image.info.biBitCount = head.bitsPerPixel;
    std::ranges::fill(image.colours, kOpaqueRed);
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    bytes.append(reinterpret_cast<const char*>(&image), sizeof image);
    return bytes;
}

bool IsClassRegistered(const wchar_t* name) {
    WNDCLASSW windowClass{};
    return GetClassInfoW(GetCurrentApp()->GetModule(), name, &windowClass) != 0;
}

class VTSystemWndTest : public testing::Test {
protected:
    /// The first window notes its class in the application's list, which keeps it.
    static void SetUpTestSuite() {
        LoggingWindow window;
        window.Create();
    }

    LeakCheck leaks;
    const int registered = RegisteredWindowCount();
};

TEST_F(VTSystemWndTest, CreationAttachesTheObjectBeforeTheFirstMessageAndDestroyDetachesIt) {
    LoggingWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_TRUE(window.attachedAtFirstMessage);
    EXPECT_EQ(window.initializeState, WndState::Creating);
    EXPECT_EQ(window.GetState(), WndState::Created);
    EXPECT_TRUE(window.IsOurs());
    EXPECT_EQ(Send(window, kMsgGetObject), reinterpret_cast<LRESULT>(static_cast<VTSystemWnd*>(&window)));
    EXPECT_EQ(RegisteredWindowCount(), registered + 1);
    EXPECT_FALSE(window.Create()) << "a second window for one object";

    const HWND handle = window.GetHWND();
    EXPECT_TRUE(window.Destroy());
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.GetHWND(), nullptr);
    EXPECT_EQ(window.GetState(), WndState::Destroyed);
    EXPECT_EQ(window.log.back(), "OnDestroyed");
    EXPECT_EQ(RegisteredWindowCount(), registered);
}

TEST_F(VTSystemWndTest, MessagesReachTheirNamedHandlers) {
    LoggingWindow window;
    ASSERT_TRUE(window.Create());
    const POINT origin = window.GetOrigin();
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* logged;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), "OnLButtonDown 3,4"},
        {WM_KEYDOWN, 'A', 1, "OnKeyDown 65"},
        {WM_COMMAND, MAKEWPARAM(7, kPrivateCommandCode), 0, "OnPrivateCommand 7"},
        {WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0, "OnCommand 7 0"},
        {WM_TIMER, static_cast<WPARAM>(kTestTimer), 0, "OnTimer 77"},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, WHEEL_DELTA), MAKELPARAM(origin.x + 5, origin.y + 6),
         "OnSystemMouseWheel 120 4 5,6"},
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(20, 10), "OnSizeChanged 2 20x10"},
        {kMsgApp, 41, 0, "OnAppMessage"},
    };
    for (const Case& test : cases) {
        window.log.clear();
        Send(window, test.message, test.wParam, test.lParam);
        ASSERT_FALSE(window.log.empty()) << test.logged;
        EXPECT_EQ(window.log.back(), test.logged);
    }
    EXPECT_EQ(Send(window, kMsgApp, 41), 42);
}

TEST_F(VTSystemWndTest, TimersAndCommandsAreDroppedWhileAWindowlessAncestorIsNotAlive) {
    LoggingWindow window;
    ASSERT_TRUE(window.Create());
    TestWindow::Log log;
    TestWindow notCreated("panel", log);
    window.SetParent(&notCreated);
    window.log.clear();
    Send(window, WM_TIMER, static_cast<WPARAM>(kTestTimer));
    Send(window, WM_COMMAND, MAKEWPARAM(7, kPrivateCommandCode));
    EXPECT_TRUE(window.log.empty());
}

TEST_F(VTSystemWndTest, AClickOnAWindowThatItsPopupDisabledBringsThePopupForward) {
    LoggingWindow owner;
    LoggingWindow popup;
    ASSERT_TRUE(owner.Create(WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(popup.Create(WS_POPUP | WS_VISIBLE, 0, {300, 300, 400, 400}, &owner));
    SetForegroundWindow(popup.GetHWND());
    // The popup has been active last among the owner's, but another window has the foreground now.
    const PlainWindow other(L"STATIC", WS_POPUP | WS_VISIBLE);
    SetForegroundWindow(other.Get());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.Get(); }));
    owner.Enable(false);
    const LPARAM disabledClick = MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN);
    EXPECT_EQ(Send(owner, WM_SETCURSOR, reinterpret_cast<WPARAM>(owner.GetHWND()), disabledClick), 0);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == popup.GetHWND(); }));
    owner.Enable(true);
}

TEST_F(VTSystemWndTest, AMinimumSizeSetsOnlyTheDimensionsItHas) {
    LoggingWindow window;
    ASSERT_TRUE(window.Create());
    window.minimumSize = {kNoPreference, 300};
    MINMAXINFO limits{};
    limits.ptMinTrackSize = {7, 7};
    Send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 7);
    EXPECT_EQ(limits.ptMinTrackSize.y, 300);
    EXPECT_EQ(window.log.back(), "OnGetMinMaxInfo");
}

TEST_F(VTSystemWndTest, AFailingOnCreateFailsTheCreationAndLeavesNothingRegistered) {
    LoggingWindow window;
    window.createSucceeds = false;
    EXPECT_FALSE(window.Create());
    EXPECT_EQ(window.GetHWND(), nullptr);
    EXPECT_EQ(RegisteredWindowCount(), registered);
}

TEST_F(VTSystemWndTest, AClassIsRegisteredOnceAndUnregisteredAtTheApplicationsEnd) {
    {
        LoggingWindow first;
        LoggingWindow second;
        ASSERT_TRUE(first.Create());
        ASSERT_TRUE(second.Create());
        EXPECT_TRUE(IsClassRegistered(LoggingWindow::kClass));
        EXPECT_EQ(first.GetWindowClassName(), LoggingWindow::kClass);
    }
    GetCurrentApp()->ExitInstance();
    EXPECT_FALSE(IsClassRegistered(LoggingWindow::kClass));
}

TEST_F(VTSystemWndTest, OnlyAWindowCreatedTransparentIsMadeLayered) {
    LoggingWindow transparent;
    LoggingWindow plain;
    ASSERT_TRUE(transparent.Create(WS_POPUP, WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW));
    ASSERT_TRUE(plain.Create(WS_POPUP, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(transparent.GetExStyle() & WS_EX_LAYERED);
    EXPECT_FALSE(plain.GetExStyle() & WS_EX_LAYERED);
}

TEST_F(VTSystemWndTest, AWindowThatCreatesAnotherInItsInitializeIsAttachedFirst) {
    class Creating : public LoggingWindow {
    public:
        VT_WINDOW_DELETE(Creating)

        void Initialize() override {
            LoggingWindow::Initialize();
            innerCreated = inner.Create();
        }
        LoggingWindow inner;
        bool innerCreated = false;
    };
    Creating outer;
    ASSERT_TRUE(outer.Create());
    EXPECT_TRUE(outer.innerCreated);
    EXPECT_TRUE(outer.attachedAtFirstMessage);
    EXPECT_TRUE(outer.inner.attachedAtFirstMessage);
    EXPECT_NE(outer.GetHWND(), outer.inner.GetHWND());
    EXPECT_EQ(RegisteredWindowCount(), registered + 2);
}

TEST_F(VTSystemWndTest, AWindowDestroyedFromOutsideIsUninitialisedOnceAndDetachedByDestroy) {
    class Counting : public LoggingWindow {
    public:
        VT_WINDOW_DELETE(Counting)

        void Uninitialize() override {
            ++uninitializations;
            LoggingWindow::Uninitialize();
        }
        int uninitializations = 0;
    };
    Counting window;
    ASSERT_TRUE(window.Create());
    DestroyWindow(window.GetHWND());
    EXPECT_EQ(window.GetState(), WndState::Destroyed);
    EXPECT_FALSE(window.IsWindow());
    EXPECT_FALSE(window.Destroy());
    EXPECT_EQ(window.uninitializations, 1);
    EXPECT_EQ(RegisteredWindowCount(), registered);
}

TEST_F(VTSystemWndTest, AWindowMadeAgainStartsAsANewWindowWould) {
    LoggingWindow owner;
    ASSERT_TRUE(owner.Create(WS_POPUP | WS_VISIBLE, 0, {400, 50, 500, 150}));
    LoggingWindow window;
    const POINT inside{30, 40};
    const LPARAM at = MAKELPARAM(inside.x, inside.y);
    // One life of the window: made at the same place and size each time, shown, entered and clicked at one point.
    const auto live = [&](VTWndPtr parent) {
        window.log.clear();
        if (!window.Create(WS_POPUP, 0, {50, 50, 250, 200}, std::move(parent))) return false;
        window.ShowWindow(SW_SHOWNOACTIVATE);
        Send(window, WM_MOUSEMOVE, 0, at);
        Send(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Send(window, WM_LBUTTONUP, 0, at);
        return true;
    };
    const auto logged = [&](const std::string& event) { return std::ranges::count(window.log, event) == 1; };
    const char* const eachLife[] = {"OnSizeChanged 0 200x150", "OnFirstShow", "OnMouseEnter 30,40",
                                    "OnLButtonClick 30,40"};

    ASSERT_TRUE(live(&owner));
    EXPECT_EQ(window.GetParent().Get(), &owner);
    for (const char* event : eachLife) ASSERT_TRUE(logged(event)) << event;
    const int layouts = window.GetLayoutCount();
    EXPECT_TRUE(window.Destroy());

    ASSERT_TRUE(live({}));
    EXPECT_FALSE(window.GetParent()) << "made without a parent";
    for (const char* event : eachLife) EXPECT_TRUE(logged(event)) << event;
    EXPECT_GT(window.GetLayoutCount(), layouts) << "its first size lays it out";
}

TEST_F(VTSystemWndTest, AWindowMadeAgainGetsTheApplicationIconToo) {
    const ScratchFolder art(std::wstring((GetDataFolder() + L"Default Art\\").View()));
    WriteTestFile(art / L"Application.ico", IconFile());
    ASSERT_TRUE(GetTools(/*load=*/true)->GetProductInfo(/*create=*/true));
    LoggingWindow window;
    for (int life = 1; life <= 2; ++life) {
        ASSERT_TRUE(window.Create());
        EXPECT_TRUE(window.SetApplicationIcon());
        EXPECT_NE(Send(window, WM_GETICON, ICON_BIG), 0) << "life " << life;
        EXPECT_TRUE(window.Destroy());
    }
}

TEST_F(VTSystemWndTest, AWindowMadeAfterATakenOverOneHasTheDefaultProcessingOfItsOwn) {
    LoggingWindow window;
    {
        const PlainWindow foreign;
        ASSERT_TRUE(window.AttachAndSubclass(foreign.Get()));
    }
    ASSERT_TRUE(window.Create());
    // A static control answers that the point lies under it; a window of ours must have the plain answer.
    const RECT rect = window.GetWindowRect();
    EXPECT_EQ(Send(window, WM_NCHITTEST, 0, MAKELPARAM(rect.left + 5, rect.top + 5)), HTCLIENT);
    EXPECT_FALSE(window.Unsubclass()) << "there is no other procedure to go back to";
    EXPECT_EQ(RegisteredWindowCount(), registered + 1);
}

TEST_F(VTSystemWndTest, WmCloseDestroysTheWindow) {
    LoggingWindow window;
    ASSERT_TRUE(window.Create());
    const HWND handle = window.GetHWND();
    EXPECT_TRUE(window.Close());
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(handle); }));
    EXPECT_EQ(window.GetState(), WndState::Destroyed);
}

TEST_F(VTSystemWndTest, AForeignWindowCanBeTakenOverAndHandedBack) {
    const PlainWindow plain;
    const auto original = GetWindowLongPtrW(plain.Get(), GWLP_WNDPROC);
    {
        LoggingWindow window;
        ASSERT_TRUE(window.AttachAndSubclass(plain.Get()));
        EXPECT_EQ(window.GetState(), WndState::Attached);
        EXPECT_TRUE(window.IsOurs());
        Send(window, WM_KEYDOWN, 'B', 1);
        Send(window, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0);
        EXPECT_EQ(window.log, (LoggingWindow::Log{"OnKeyDown 66"})) << "a foreign window's commands stay its own";
        EXPECT_EQ(Send(window, WM_GETTEXTLENGTH), 5) << "the default processing is the class's";
    }
    EXPECT_TRUE(IsWindow(plain.Get()));
    EXPECT_EQ(GetWindowLongPtrW(plain.Get(), GWLP_WNDPROC), original);
    EXPECT_EQ(RegisteredWindowCount(), registered);
}

TEST_F(VTSystemWndTest, FlushingDropsQueuedMessagesOfOneNumber) {
    LoggingWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_FALSE(window.FlushMessages(kMsgApp, false));
    for (int i = 0; i < 3; ++i) window.PostMessage(kMsgApp, 0, 0);
    EXPECT_TRUE(window.FlushMessages(kMsgApp, false));
    EXPECT_TRUE(window.FlushMessages(kMsgApp, true));
    EXPECT_FALSE(window.FlushMessages(kMsgApp, false));
}

/// A window that deletes itself inside one of its handlers, driven by `drive`.
struct SelfDeletion {
    const char* event;
    std::function<void(LoggingWindow&)> drive;
};

class VTSystemWndDeletionTest : public VTSystemWndTest, public testing::WithParamInterface<SelfDeletion> {};

TEST_P(VTSystemWndDeletionTest, AWindowDeletedInsideItsOwnHandlerIsSurvived) {
    auto* window = new LoggingWindow;
    ASSERT_TRUE(window->Create());
    const HWND handle = window->GetHWND();
    window->during[GetParam().event] = [window] { DeleteWindow(window); };
    VTCallbackWnd::AddMessageCallback(*window, window, kDeletingQuery,
                                      {.plain = [](VTWnd* target) { DeleteWindow(target); }});
    GetParam().drive(*window);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(handle); }));
    EXPECT_EQ(RegisteredWindowCount(), registered);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, VTSystemWndDeletionTest,
    testing::Values(SelfDeletion{"OnLButtonDown", [](LoggingWindow& w) { Send(w, WM_LBUTTONDOWN, 0, 0); }},
                    SelfDeletion{"OnKeyDown 13", [](LoggingWindow& w) { Send(w, WM_KEYDOWN, VK_RETURN, 1); }},
                    SelfDeletion{"OnTimer 77", [](LoggingWindow& w) { w.SetTimer(kTestTimer, 1); }},
                    SelfDeletion{"callback", [](LoggingWindow& w) { Send(w, kDeletingQuery); }},
                    SelfDeletion{"OnPaint", [](LoggingWindow& w) { Send(w, WM_PAINT); }}),
    [](const testing::TestParamInfo<SelfDeletion>& info) {
        std::string name = info.param.event;
        std::erase(name, ' ');
        return name;
    });

TEST_F(VTSystemWndTest, CreatingPaintingAndClosingAWindowManyTimesLeavesNothingBehind) {
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        auto window = std::make_unique<LoggingWindow>();
        ASSERT_TRUE(window->Create());
        window->SetTimer(kTestTimer, USER_TIMER_MAXIMUM);
        Send(*window, WM_PAINT);
        ASSERT_EQ(window->log.back(), "OnPaint");
        // Every other window is deleted without being destroyed first.
        if (round % 2) window->Destroy();
    }
    EXPECT_EQ(RegisteredWindowCount(), registered);
}

}  // namespace
