/*
 * Exercises the window pointer and the deletion probe against windows that die, move or have no
 * object. A pointer registers with its window, so the window's destructor can clear it; the tests
 * delete windows under live pointers and pointers under live windows to check both ends of that
 * link. Others start from a Win32 handle, which yields either the registered object or a wrapper,
 * and the rest walk up parent chains. The two helper classes tie a real handle and a registry
 * entry to a scope, so declaration order in a test decides what goes first.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"
#include "toolkit/core/WndServices.h"

namespace {

/// A Win32 window that no object of ours owns.
class ForeignWindow {
public:
    // HWND_MESSAGE makes this a message-only window: it is never shown, yet has a real handle.
    ForeignWindow()
        : m_handle(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    // A copy would hold the same handle, and both destructors would destroy it.
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    ~ForeignWindow() { DestroyWindow(m_handle); }

    HWND Get() const { return m_handle; }

private:
    HWND m_handle;
};

/// Registers a window object for a handle while it lives.
class ScopedRegistration {
public:
    // Sets both directions of the link: the window names the handle, and the registry leads from
    // the handle to the window.
    ScopedRegistration(HWND handle, TestWindow& window) : m_handle(handle) {
        window.handle = handle;
        WindowRegistry().Register(handle, &window);
    }
    ScopedRegistration(const ScopedRegistration&) = delete;
    ScopedRegistration& operator=(const ScopedRegistration&) = delete;
    // Takes back the registry entry alone; the window's handle member keeps its value. Declare the
    // registration after the window, so that the entry goes before the object it points to.
    ~ScopedRegistration() { WindowRegistry().Unregister(m_handle); }

private:
    HWND m_handle;
};

class VTWndPtrTest : public testing::Test {
protected:
    // Declared first, so it is built before the log and destroyed after it.
    LeakCheck leaks;
    TestWindow::Log log;
};

TEST_F(VTWndPtrTest, EveryPointerBecomesNullWhenItsWindowIsDeleted) {
    auto window = std::make_unique<TestWindow>("w", log);
    VTWndPtr first(window.get());
    VTWndPtr second = first;
    VTTypedWndPtr<TestWindow> third(window.get());
    window.reset();
    // The cast gives the list a single element type, as the third pointer is of the typed class.
    for (const VTWndPtr* pointer : {&first, &second, static_cast<VTWndPtr*>(&third)}) {
        EXPECT_EQ(pointer->Get(), nullptr);
        EXPECT_TRUE(pointer->WasDeleted());
    }
}

TEST_F(VTWndPtrTest, RepointingAtItsWindowRegistersOnce) {
    TestWindow window("w", log);
    // On the heap, so that a registration left behind would be a freed block that the window's destructor calls.
    auto pointer = std::make_unique<VTWndPtr>(&window);
    // This line and the next two take three routes to the same target: an explicit set, a
    // self-assignment and a null handle. The last does not clear the pointer here.
    pointer->SetWnd(&window);
    *pointer = *pointer;
    pointer->SetHWND(nullptr, /*mayWrap=*/true);
    EXPECT_EQ(pointer->Get(), &window);
    // The pointer ends before the window, whose destructor then runs at the end of the test.
    pointer.reset();
}

TEST_F(VTWndPtrTest, TheLeftSideDecidesEquality) {
    TestWindow window("w", log);
    TestWindow other("o", log);
    VTWndPtr deleted;
    {
        TestWindow gone("g", log);
        // The target lives in the inner block and the pointer outside it, so the pointer sees its
        // window die at the closing brace.
        deleted = VTWndPtr(&gone);
    }
    const VTWndPtr empty;
    const VTWndPtr toWindow(&window);
    const VTWndPtr toOther(&other);
    EXPECT_TRUE(empty == VTWndPtr());
    EXPECT_FALSE(empty == toWindow);
    EXPECT_FALSE(toWindow == empty);
    EXPECT_TRUE(toWindow == VTWndPtr(&window));
    EXPECT_FALSE(toWindow == toOther);
    EXPECT_TRUE(deleted.WasDeleted());
    // Equality is not symmetric: a deleted pointer on the left equals an empty one, but an empty
    // one on the left does not equal a deleted one. Swapping the operands in calling code can
    // change the result.
    EXPECT_TRUE(deleted == empty);
    EXPECT_FALSE(empty == deleted);
}

TEST_F(VTWndPtrTest, AssigningAnEmptyOrDeletedPointerEmptiesTheTarget) {
    TestWindow window("w", log);
    VTWndPtr pointer(&window);
    pointer = VTWndPtr();
    EXPECT_EQ(pointer.Get(), nullptr);

    auto gone = std::make_unique<TestWindow>("g", log);
    const VTWndPtr deleted(gone.get());
    gone.reset();
    // Pointed at a live window again, so that the next assignment has something to clear.
    pointer = VTWndPtr(&window);
    pointer = deleted;
    EXPECT_EQ(pointer.Get(), nullptr);
    // The deleted mark does not travel with the assignment: the target is merely empty, as after
    // assigning a default pointer.
    EXPECT_FALSE(pointer.WasDeleted());
}

TEST_F(VTWndPtrTest, AForeignHandleGetsAWrapperOfItsOwnInEveryPointer) {
    // Declared before the pointers, so the handle outlives the wrappers made for it.
    const ForeignWindow foreign;
    VTWndPtr first(foreign.Get());
    const VTWndPtr second(foreign.Get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetState(), WndState::Wrapper);
    EXPECT_EQ(first.GetHWND(), foreign.Get());
    // Each pointer has its own wrapper object, yet the two compare equal, because both wrappers
    // stand for the same handle.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_TRUE(first == second);

    // Re-pointing at its own wrapper must not use the wrapper after releasing it.
    first.SetWnd(first.Get());
    EXPECT_EQ(first.GetHWND(), foreign.Get());
    EXPECT_EQ(first->GetState(), WndState::Wrapper);
}

TEST_F(VTWndPtrTest, ARegisteredHandleGivesItsObject) {
    const ForeignWindow foreign;
    TestWindow window("w", log);
    const ScopedRegistration registration(foreign.Get(), window);
    const VTWndPtr object(foreign.Get());
    EXPECT_EQ(object.Get(), &window);

    // A pointer made from a wrapper wraps the handle itself.
    const VTOwnedWnd<VTWnd> wrapper = WrapForeignWindow(foreign.Get());
    const VTWndPtr wrapping(wrapper.get());
    EXPECT_NE(wrapping.Get(), wrapper.get());
    // With a wrapper on the left, the shared handle is enough for equality. With the registered
    // object on the left, the wrapper on the right is a different window, so the reverse
    // comparison fails.
    EXPECT_TRUE(wrapping == object);
    EXPECT_FALSE(object == wrapping);
}

TEST_F(VTWndPtrTest, AncestorsUpToTheFirstTopLevelWindow) {
    TestWindow outer("outer", log);
    TestWindow inner("inner", log);
    TestWindow child("child", log);
    outer.CreateTopLevel({0, 0, 100, 100});
    inner.Create(&outer, {0, 0, 50, 50});
    // Makes the middle of the chain child, inner, outer a top-level window, which is where a
    // stopping walk has to end.
    inner.topLevel = true;
    child.Create(&inner, {0, 0, 10, 10});

    // A window counts as its own ancestor. The first argument is where the walk starts, the second
    // the ancestor looked for.
    EXPECT_TRUE(VTWndPtr::IsAncestorOf(&child, &child, true));
    EXPECT_TRUE(VTWndPtr::IsAncestorOf(&child, &inner, true));
    // The walk tests inner before it stops there, so inner is found and outer, one step further,
    // is not.
    EXPECT_FALSE(VTWndPtr::IsAncestorOf(&child, &outer, /*stopAtTopLevel=*/true));
    EXPECT_TRUE(VTWndPtr::IsAncestorOf(&child, &outer, /*stopAtTopLevel=*/false));
    EXPECT_FALSE(VTWndPtr::IsAncestorOf(&child, {}, false));
    EXPECT_FALSE(VTWndPtr::IsAncestorOf(&outer, &child, false));
}

TEST_F(VTWndPtrTest, TheHandleWindowIsTheNearestThatOwnsOne) {
    const ForeignWindow foreign;
    TestWindow host("host", log);
    TestWindow middle("middle", log);
    TestWindow control("control", log);
    // The host alone gets a handle, so a search from the control has to climb two parents.
    host.handle = foreign.Get();
    middle.SetParent(&host);
    control.SetParent(&middle);
    EXPECT_EQ(GetHwndWindow(&control).Get(), &host);
    EXPECT_EQ(GetHwndWindow(&host).Get(), &host);
    EXPECT_FALSE(GetHwndWindow({}));
    // Without this handle nothing in the chain owns one, and the search runs off the top to an
    // empty pointer.
    host.handle = nullptr;
    EXPECT_FALSE(GetHwndWindow(&control));
}

TEST_F(VTWndPtrTest, PointersToOneWindowMayComeAndGoOnSeveralThreads) {
    constexpr int kRounds = 20000;
    auto window = std::make_unique<TestWindow>("w", log);
    // Each round registers two pointers and releases them in reverse order. Two threads of 20000
    // rounds make 80000 registrations on one window's list.
    const auto pointAndRelease = [&] {
        for (int round = 0; round < kRounds; ++round) {
            const VTWndPtr first(window.get());
            const VTWndPtr second(window.get());
        }
    };
    std::thread other(pointAndRelease);
    pointAndRelease();
    // The join must come before the count is read and the window deleted, as the other thread uses
    // the window until then.
    other.join();
    // Every registration has gone again: a pointer left in the list would be told of the deletion after its end.
    EXPECT_EQ(window->GetDeleteProbeCount(), 0);
    window.reset();
}

TEST_F(VTWndPtrTest, AProbeReportsTheDeletionAndThenLeavesTheWindowAlone) {
    auto window = std::make_unique<TestWindow>("w", log);
    // An object that was created as a window is what makes the probe usable at first.
    window->Create(nullptr, {0, 0, 10, 10});
    // On the heap too: its destructor must not reach the deleted window.
    auto probe = std::make_unique<VTWndDeleteProbe>(window.get());
    EXPECT_TRUE(probe->IsUsable());
    window.reset();
    EXPECT_TRUE(probe->IsDeleted());
    EXPECT_FALSE(probe->IsUsable());
    probe.reset();

    const VTWndDeleteProbe onNothing(nullptr);
    // A probe on null reports no deletion, so a caller that needs a window must ask IsUsable.
    EXPECT_FALSE(onNothing.IsDeleted());
    EXPECT_FALSE(onNothing.IsUsable());
}

TEST_F(VTWndPtrTest, AProbeOfAWindowThatIsNoLongerAWindowIsNotUsable) {
    TestWindow window("w", log);
    window.Create(nullptr, {0, 0, 10, 10});
    const VTWndDeleteProbe probe(&window);
    // Ends the window but not the object, which lives on the stack until the test returns. That is
    // the state in which the two questions of the probe differ.
    window.Destroy();
    EXPECT_FALSE(probe.IsDeleted());
    EXPECT_FALSE(probe.IsUsable());
}

}  // namespace
