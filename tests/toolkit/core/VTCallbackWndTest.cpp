/*
 * Tests how a source window passes events and queries to the callbacks registered on it for a
 * target window. A test adds handlers with `AddCallback` (by code) or `AddMessageCallback` (by
 * message), fires them from `source` and compares the names collected in the target's `heard`.
 * Both handler factories end in `Listener::Heard`, which first runs the hook that the test stored
 * in `during` under the same name. That lets a test delete or destroy either window in the middle
 * of a dispatch.
 */
#include <gtest/gtest.h>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/support/TestWindow.h"

namespace {

constexpr UINT kQueried = WM_APP + 1;
constexpr LRESULT kAnswer = 42;

/// Records each callback that reached it, in the shared log.
class Listener : public TestWindow {
public:
    VT_WINDOW_DELETE(Listener)

    using TestWindow::TestWindow;

    void Heard(const char* what) {
        // The probe has to exist before the hook runs, because the hook may delete this very
        // listener.
        const VTWndDeleteProbe probe(this);
        if (const auto hook = during.find(what); hook != during.end()) {
            // Runs a copy: a hook that deletes the listener also destroys `during`, and with it
            // the function stored there.
            const std::function<void()> run = hook->second;
            run();
        }
        // `heard` is a member, so it may be touched only if the listener outlived its hook.
        if (!probe.IsDeleted()) heard.push_back(what);
    }

    std::vector<std::string> heard;
};

// The name is a template argument rather than a parameter, so the lambda needs no capture.
template <const char* kWhat>
VTCallbackHandler Hearing() {
    return {.plain = [](VTWnd* target) { static_cast<Listener*>(target)->Heard(kWhat); }};
}

// Named arrays with static storage, since a string literal cannot be a template argument.
constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";

// Adds `wParam` to the answer, so a test can see that the argument arrived: a query with 1 yields
// 42 + 1 = 43.
VTCallbackHandler Answering() {
    return {.withMessage = [](VTWnd* target, WPARAM wParam, LPARAM) -> LRESULT {
        static_cast<Listener*>(target)->Heard("query");
        return kAnswer + static_cast<LRESULT>(wParam);
    }};
}

class CallbackTest : public testing::Test {
protected:
    CallbackTest() {
        source->Create(nullptr, {0, 0, 10, 10});
        target->Create(nullptr, {0, 0, 10, 10});
    }

    // Members are destroyed in reverse order: both windows go before the log they were given, and
    // `leaks` goes last of all.
    LeakCheck leaks;
    TestWindow::Log log;
    std::unique_ptr<Listener> source = std::make_unique<Listener>("source", log);
    std::unique_ptr<Listener> target = std::make_unique<Listener>("target", log);
};

TEST_F(CallbackTest, AQueryWithoutCallbacksLeavesTheResultAlone) {
    LRESULT result = kAnswer;
    EXPECT_FALSE(source->FireCallbackQuery(kQueried, 0, 0, result));
    EXPECT_EQ(result, kAnswer);

    // With a callback registered, even for another message, an unanswered query sets the result to
    // 0 instead of leaving 42 in it.
    VTCallbackWnd::AddMessageCallback(*source, target.get(), kQueried + 1, Answering());
    EXPECT_FALSE(source->FireCallbackQuery(kQueried, 0, 0, result));
    EXPECT_EQ(result, 0);

    VTCallbackWnd::AddMessageCallback(*source, target.get(), kQueried, Answering());
    EXPECT_TRUE(source->FireCallbackQuery(kQueried, 1, 0, result));
    EXPECT_EQ(result, kAnswer + 1);
}

TEST_F(CallbackTest, EveryMatchingCallbackIsCalledInTheOrderAdded) {
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kFirst>());
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Repeated, Hearing<kSecond>());
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kSecond>());
    source->FireCallback(CallbackCode::Activated);
    EXPECT_EQ(target->heard, (std::vector<std::string>{kFirst, kSecond}));
}

TEST_F(CallbackTest, CodeNoneTakesEveryQueryAndMessageNoneEveryEvent) {
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::None, Hearing<kFirst>());
    VTCallbackWnd::AddMessageCallback(*source, target.get(), 0, Hearing<kSecond>());
    LRESULT result = kAnswer;
    EXPECT_TRUE(source->FireCallbackQuery(kQueried, 0, 0, result));
    source->FireCallback(CallbackCode::Activated);
    EXPECT_EQ(target->heard, (std::vector<std::string>{kFirst, kSecond}));
}

TEST_F(CallbackTest, AHandlerThatDeletesTheSourceEndsTheDispatch) {
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kFirst>());
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kSecond>());
    target->during[kFirst] = [&] { source.reset(); };
    // The hook empties `source` during the call, so the window is fired through a plain pointer.
    Listener* firing = source.get();
    firing->FireCallback(CallbackCode::Activated);
    EXPECT_FALSE(source);
    // The second callback is not heard although its target is still alive: the end of the source
    // ends the loop.
    EXPECT_EQ(target->heard, (std::vector<std::string>{kFirst}));
}

TEST_F(CallbackTest, AHandlerThatDestroysTheSourceEndsTheDispatch) {
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kFirst>());
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kSecond>());
    target->during[kFirst] = [&] { source->Destroy(); };
    source->FireCallback(CallbackCode::Activated);
    EXPECT_EQ(target->heard, (std::vector<std::string>{kFirst}));
}

TEST_F(CallbackTest, ACallbackWhoseTargetHasBeenDeletedIsSkipped) {
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kFirst>());
    VTCallbackWnd::AddMessageCallback(*source, target.get(), kQueried, Answering());
    target.reset();
    source->FireCallback(CallbackCode::Activated);
    LRESULT result = kAnswer;
    EXPECT_FALSE(source->FireCallbackQuery(kQueried, 0, 0, result));
    EXPECT_EQ(result, 0);
}

TEST_F(CallbackTest, ATargetThatIsBeingDestroyedOrRefusesGetsQueriesOnly) {
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kFirst>());
    VTCallbackWnd::AddMessageCallback(*source, target.get(), kQueried, Answering());
    LRESULT result = 0;
    // Two lambdas have different types, so both are wrapped in `std::function` to share one list.
    // The second puts the state back to `Created`, which leaves the refusal as the only reason to
    // be skipped.
    for (const auto& refuse :
         {std::function<void()>([&] { target->SetState(WndState::Destroying); }), std::function<void()>([&] {
              target->SetState(WndState::Created);
              target->SetAcceptsCallbacks(false);
          })}) {
        refuse();
        target->heard.clear();
        source->FireCallback(CallbackCode::Activated);
        EXPECT_TRUE(source->FireCallbackQuery(kQueried, 0, 0, result));
        EXPECT_EQ(target->heard, (std::vector<std::string>{"query"}));
    }
}

TEST_F(CallbackTest, ATargetDeletedByAnEarlierCallbackMissesTheLaterOnes) {
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kFirst>());
    VTCallbackWnd::AddCallback(*source, target.get(), CallbackCode::Activated, Hearing<kSecond>());
    target->during[kFirst] = [&] { target.reset(); };
    source->FireCallback(CallbackCode::Activated);
    // `heard` is gone together with the target, so the test can only check that the dispatch came
    // to its end with the target deleted.
    EXPECT_FALSE(target);
}

}  // namespace
