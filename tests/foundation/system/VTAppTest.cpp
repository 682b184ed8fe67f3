/*
 * Checks the life cycle of an application object: how attaches and detaches are counted, when
 * start and end are called, and how a program run differs from a library load. CountingApp counts
 * the calls and can refuse to start. The tests call DllMain and WinMain directly with the test
 * program's module, so no library is really loaded. The last tests start CInCorvelApp against a
 * fake tools module and read the error box it shows.
 */
#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include "foundation/system/CommandLine.h"
#include "foundation/system/VTApp.h"
#include "plugin/app/CInCorvelApp.h"
#include "tests/foundation/system/MessageBoxWatcher.h"
#include "tests/foundation/system/ProductTools.h"
#include "tests/support/StringPrinter.h"

namespace {

constexpr DWORD kAttach = DLL_PROCESS_ATTACH;
constexpr DWORD kDetach = DLL_PROCESS_DETACH;

class CountingApp final : public VTApp {
public:
    bool starts = true;
    int initCalls = 0;
    int exitCalls = 0;
    int runCalls = 0;

    bool InitInstance() override {
        ++initCalls;
        return starts;
    }
    bool ExitInstance() override {
        ++exitCalls;
        // Hands on to the base, which does the real clean-up, such as unregistering the noted
        // window classes.
        return VTApp::ExitInstance();
    }
    void Run() override {
        ++runCalls;
        // Any value other than 0 would do; it shows that the result of WinMain comes from the run.
        SetExitCode(7);
    }
};

HINSTANCE Program() {
    return GetModuleHandleW(nullptr);
}

TEST(VTApp, BecomesTheCurrentApplication) {
    // Holds only if earlier tests have left no application object behind.
    EXPECT_EQ(GetCurrentApp(), nullptr);
    {
        CountingApp app;
        EXPECT_EQ(GetCurrentApp(), &app);
        // Creating the object is not enough: the module handle becomes known at the attach.
        EXPECT_EQ(GetOwnModuleHandle(), nullptr);
        app.DllMain(Program(), kAttach, nullptr);
        EXPECT_EQ(GetOwnModuleHandle(), Program());
    }
    EXPECT_EQ(GetOwnModuleHandle(), nullptr);
}

TEST(VTApp, StartsAtTheFirstAttachAndEndsAtTheLastDetach) {
    CountingApp app;
    EXPECT_TRUE(app.DllMain(Program(), kAttach, nullptr));
    // The second attach raises the count without a second start. The thread notices after it leave
    // the count alone, so two detaches are needed.
    EXPECT_TRUE(app.DllMain(Program(), kAttach, nullptr));
    EXPECT_TRUE(app.DllMain(Program(), DLL_THREAD_ATTACH, nullptr));
    EXPECT_TRUE(app.DllMain(Program(), DLL_THREAD_DETACH, nullptr));
    EXPECT_EQ(app.initCalls, 1);

    EXPECT_TRUE(app.DllMain(Program(), kDetach, nullptr));
    // One attach is still open, so the end has to wait for the next detach.
    EXPECT_EQ(app.exitCalls, 0);
    EXPECT_TRUE(app.DllMain(Program(), kDetach, nullptr));
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_EQ(app.runCalls, 0);

    // The count is back at zero, so the next attach is a first one again.
    EXPECT_TRUE(app.DllMain(Program(), kAttach, nullptr));
    EXPECT_EQ(app.initCalls, 2);
}

TEST(VTApp, RefusedFirstAttachEndsAtOnceAndAgainAtItsDetach) {
    CountingApp app;
    app.starts = false;
    EXPECT_FALSE(app.DllMain(Program(), kAttach, nullptr));
    // A failed start is ended at once, to clean up whatever it had begun.
    EXPECT_EQ(app.exitCalls, 1);
    // Windows sends a detach after a refused attach in LoadLibrary. The refused one was counted,
    // so this brings the count to zero and ends a second time; ExitInstance must therefore bear
    // being called twice.
    EXPECT_TRUE(app.DllMain(Program(), kDetach, nullptr));
    EXPECT_EQ(app.exitCalls, 2);

    app.starts = true;
    EXPECT_TRUE(app.DllMain(Program(), kAttach, nullptr));
    EXPECT_EQ(app.initCalls, 2);
}

TEST(VTApp, SplitsTheProcessCommandLineAtTheFirstAttach) {
    CountingApp app;
    app.DllMain(Program(), kAttach, nullptr);
    VTStringArray expected;
    SplitCommandLine(GetCommandLineW(), expected);
    // Guards against a comparison of two empty lists, which would prove nothing.
    ASSERT_GT(expected.GetCount(), 0);
    ASSERT_EQ(app.GetArguments().GetCount(), expected.GetCount());
    for (int i = 0; i < expected.GetCount(); ++i) EXPECT_EQ(app.GetArguments()[i], expected[i]);
}

TEST(VTApp, WinMainRunsOnlyAfterASuccessfulStartAndAlwaysEnds) {
    CountingApp app;
    EXPECT_EQ(app.WinMain(Program(), nullptr, L"", SW_SHOW), 7);
    EXPECT_EQ(app.GetShowCommand(), SW_SHOW);
    EXPECT_EQ(app.GetModule(), Program());
    EXPECT_EQ(app.runCalls, 1);

    CountingApp refused;
    refused.starts = false;
    // Run is skipped, so no exit code is set and the result is 0. The end still comes, once.
    EXPECT_EQ(refused.Main(), 0);
    EXPECT_EQ(refused.GetModule(), Program());
    EXPECT_EQ(refused.runCalls, 0);
    EXPECT_EQ(refused.exitCalls, 1);
}

class WindowClassTest : public testing::Test {
protected:
    static constexpr wchar_t kClass[] = L"Corvel Test Class";

    void Register() {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = Program();
        windowClass.lpszClassName = kClass;
        // An assertion in a helper leaves just the helper, so a failed registration is reported
        // here but the test goes on.
        ASSERT_NE(RegisterClassExW(&windowClass), 0);
    }
    static bool IsRegistered() {
        WNDCLASSEXW windowClass = {};
        // Windows requires the size of the structure to be filled in before the call.
        windowClass.cbSize = sizeof windowClass;
        return GetClassInfoExW(Program(), kClass, &windowClass) != 0;
    }
    // Removes the class if a test failed before the application did. When it is already gone, the
    // call fails without effect.
    void TearDown() override { UnregisterClassW(kClass, Program()); }
};

TEST_F(WindowClassTest, EndUnregistersTheNotedClassesEveryTime) {
    CountingApp app;
    app.DllMain(Program(), kAttach, nullptr);
    Register();
    app.AddWindowClass(kClass);
    // Window class names ignore case, so this is the same class noted twice. Its second removal
    // fails, as does that of the unknown name below, and neither may disturb the end.
    app.AddWindowClass(L"CORVEL TEST CLASS");
    app.AddWindowClass(L"Corvel Class Never Registered");

    app.ExitInstance();
    EXPECT_FALSE(IsRegistered());

    // The names stay noted, so a class registered again goes at the next end as well.
    Register();
    // The direct ExitInstance call did not touch the attach count, so this detach is still the
    // last one and ends the application again.
    app.DllMain(Program(), kDetach, nullptr);
    EXPECT_FALSE(IsRegistered());
}

TEST(CInCorvelApp, StartsWhenTheToolsModuleHasItsProductInformation) {
    FakeProductInfo info;
    ProductTools tools;
    tools.info = &info;
    CInCorvelApp app;
    // Must be there before the attach, because a message box would hold DllMain until someone
    // answers it.
    MessageBoxWatcher boxes;
    EXPECT_TRUE(app.DllMain(Program(), kAttach, nullptr));
    EXPECT_EQ(info.loads, 1);
    EXPECT_EQ(info.product, L"");
    EXPECT_EQ(tools.readyCalls, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(app.DllMain(Program(), kDetach, nullptr));
}

TEST(CInCorvelApp, RefusesToStartWhenTheProductInformationFails) {
    FakeProductInfo info;
    info.succeeds = false;
    info.reason = L"No licence";
    ProductTools tools;
    tools.info = &info;
    CInCorvelApp app;
    MessageBoxWatcher boxes;
    EXPECT_FALSE(app.DllMain(Program(), kAttach, nullptr));
    // Stops here if no box came up, since the checks below read the first entry.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Critical Error");
    // Searched for and not compared whole, as the box may put other words around the reason.
    EXPECT_NE(boxes.Boxes()[0].text.find(L"No licence"), std::wstring::npos);
    EXPECT_EQ(tools.readyCalls, 0);
    // The detach of the refused attach ends once more, harmlessly.
    EXPECT_TRUE(app.DllMain(Program(), kDetach, nullptr));
}

}  // namespace
