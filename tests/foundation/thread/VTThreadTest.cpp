/*
 * Runs a thread class through starting, waiting, stopping and killing. The fixture installs a fake
 * logger and a queueing message manager as tools, so that a test can read what Stop logged and
 * decide when posted calls arrive. Small subclasses bring a thread into a given state: deaf to
 * stop requests, stuck while closing its handle, or waiting after a post. They publish atomics
 * that the tests poll with Eventually before acting, because the return of Start does not show how
 * far the new thread has got. Their destructors call Stop while their overrides still exist.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/contracts/IVTWindowServices.h"
#include "foundation/system/VTThread.h"
#include "foundation/system/VTTimer.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/FakeTools.h"

namespace {

using namespace std::chrono_literals;

/// Queues posted calls until they are flushed, as the player's main thread would.
class QueueingManager final : public IVTMainThreadMessageManager {
public:
    bool Post(IMainThreadMessageManagerCallback* callback, int code, intptr_t param) override {
        const std::scoped_lock lock(m_mutex);
        m_pending.push_back({callback, code, param});
        return true;
    }

    bool Flush(IMainThreadMessageManagerCallback* callback) override {
        // Matching calls are taken out under the lock and made after it is released, so that a
        // callback may post again without deadlock. Such a new call stays queued for the next
        // flush, and calls of other callbacks are left in place.
        std::vector<Posted> due;
        {
            const std::scoped_lock lock(m_mutex);
            std::erase_if(m_pending, [&](const Posted& posted) {
                if (posted.callback != callback) return false;
                due.push_back(posted);
                return true;
            });
        }
        for (const Posted& posted : due) posted.callback->ProcessMainThreadMessage(posted.code, posted.param, 0);
        return true;
    }

    void RemoveCallback(IMainThreadMessageManagerCallback* callback) override {
        const std::scoped_lock lock(m_mutex);
        std::erase_if(m_pending, [&](const Posted& posted) { return posted.callback == callback; });
        removed.push_back(callback);
    }

    // Callbacks in the order of their removal, from which a test sees that Stop has unregistered a
    // thread, or that it left the manager alone.
    std::vector<IMainThreadMessageManagerCallback*> removed;

private:
    struct Posted {
        IMainThreadMessageManagerCallback* callback;
        int code;
        intptr_t param;
    };

    std::mutex m_mutex;
    std::vector<Posted> m_pending;
};

class ThreadTest : public testing::Test {
protected:
    ThreadTest() {
        m_tools.logger = &m_logger;
        m_tools.mainThreadMessages = &m_manager;
    }

    std::vector<LoggedLine> LinesFrom(const wchar_t* source) const {
        std::vector<LoggedLine> lines = m_logger.Lines();
        std::erase_if(lines, [&](const LoggedLine& line) { return line.source != source; });
        return lines;
    }

    FakeTools m_tools;
    FakeLogger m_logger;
    QueueingManager m_manager;
};

/// What `Stop` ends a thread with when it kills it.
constexpr DWORD kKilledExitCode = 1;

/// Waits for a condition that another thread makes true, with a limit that only a hang reaches.
template <class Condition>
bool Eventually(Condition condition) {
    // The condition is tried before the clock, so a change seen at the last moment still counts.
    const auto limit = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

/// Ignores every request to stop until it is let go.
class StubbornThread final : public VTThread {
public:
    ~StubbornThread() override {
        // Run must be let go first: without this, Stop would kill the thread or, where hardKill is
        // false, wait for good.
        letGo = true;
        Stop();
    }

    std::atomic<bool> started = false;
    std::atomic<bool> letGo = false;
    bool hardKill = true;

protected:
    bool Run() override {
        started = true;
        while (!letGo) Sleep(1);
        return true;
    }
    bool CanHardKill() const override { return hardKill; }
};

/// Is held up as it closes its own handle on its way out, until it is killed.
class HeldUpWhileClosingThread final : public VTThread {
public:
    ~HeldUpWhileClosingThread() override { Stop(); }

    std::atomic<HANDLE> closing = nullptr;

protected:
    bool Run() override { return true; }
    BOOL CloseThreadHandle(HANDLE handle) override {
        // Once the test sees this value, Run is over and the thread is stuck inside the close, a
        // call that never returns.
        closing = handle;
        for (;;) Sleep(1);
    }
};

/// Hands one result to the main thread, then waits to be stopped.
class PostingThread final : public VTThread {
public:
    ~PostingThread() override { Stop(); }

    std::atomic<bool> posted = false;
    std::vector<std::pair<int, intptr_t>> received;

protected:
    bool Run() override {
        // The base Run then waits for the stop request, which keeps the thread alive after its
        // post.
        posted = PostMainThreadMessage(42);
        return VTThread::Run();
    }
    bool OnMainThreadMessage(int code, intptr_t param, intptr_t) override {
        received.emplace_back(code, param);
        return true;
    }
};

TEST_F(ThreadTest, StopBeforeAnyStartChangesNothing) {
    VTThread thread;
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsStopRequested());
    EXPECT_EQ(thread.Wait(0), 0u);
    EXPECT_TRUE(m_manager.removed.empty());
}

TEST_F(ThreadTest, StartsOnceAndStopsWithTheResultOfRun) {
    VTThread thread;
    ASSERT_TRUE(thread.Start());
    const HANDLE first = thread.GetHandle();
    EXPECT_TRUE(thread.Start());
    EXPECT_EQ(thread.GetHandle(), first);
    EXPECT_EQ(thread.GetStartCount(), 1);
    EXPECT_NE(thread.GetThreadId(), 0u);

    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetStopEvent(), nullptr);
    EXPECT_EQ(thread.GetThreadId(), 0u);
    EXPECT_FALSE(thread.GetResult());
    // The thread is removed from the manager exactly once, so that no later flush can call it
    // after its destruction.
    EXPECT_EQ(m_manager.removed, std::vector<IMainThreadMessageManagerCallback*>{&thread});
    EXPECT_TRUE(LinesFrom(L"VTThread::Stop").empty());
}

TEST_F(ThreadTest, RestartReplacesTheRunningThread) {
    VTThread thread;
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(thread.Start(THREAD_PRIORITY_NORMAL, /*restart=*/true));
    EXPECT_EQ(thread.GetStartCount(), 2);
    EXPECT_TRUE(thread.IsRunning());
    // The request that ended the first thread must be cleared, or the second would end at once.
    EXPECT_FALSE(thread.IsStopRequested());
}

TEST_F(ThreadTest, AStopRequestEndsAWaitAtOnce) {
    VTThread thread;
    ASSERT_TRUE(thread.Start());
    thread.SetStopRequested(true);
    EXPECT_EQ(thread.Wait(VTThread::kInfinite), VTThread::kWaitStopRequested);
    EXPECT_TRUE(Eventually([&] { return !thread.IsRunning(); }));
    // Once the thread has ended, even an endless wait returns 0.
    EXPECT_EQ(thread.Wait(VTThread::kInfinite), 0u);
}

TEST_F(ThreadTest, AnExtraHandleEndsAWait) {
    StubbornThread thread;
    ASSERT_TRUE(thread.Start());
    // Manual reset and signalled from the start, so the wait finds its reason at once. The
    // stubborn thread does not end by itself, which leaves this handle as the cause.
    const HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(thread.Wait(VTThread::kInfinite, &event), VTThread::kWaitExtraSignalled);
    EXPECT_EQ(thread.Wait(0, static_cast<const HANDLE*>(nullptr)), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(event);
}

/// Records the messages that a wait hands on, in place of the tools module's message service.
class RecordingMessages final : public IVTWindowServices, public IVTMessageService {
public:
    IVTWindowRegistry* GetWindowRegistry(bool) override { return nullptr; }
    IVTFocusManager* GetFocusManager(bool) override { return nullptr; }
    IVTDpiScaler* GetDpiScaler(bool) override { return nullptr; }
    IVTMessageService* GetMessageService(bool) override { return this; }

    WNDPROC GetWindowProc() override { return nullptr; }
    void RestoreWindowProc(HWND, WNDPROC) override {}
    bool FilterMessage(MSG*, int, bool) override { return false; }
    void DispatchMessage(MSG* message) override { dispatched.push_back(message->message); }

    std::vector<UINT> dispatched;
};

// Numbers from WM_APP on are left to applications, so this one cannot be mistaken for a system
// message.
constexpr UINT kPumpedMessage = WM_APP + 7;

/// Posts a message to the calling thread, which is about to wait.
std::thread PostLater() {
    MSG queueMaker;
    // A thread has no message queue until it first uses one, and PostThreadMessageW fails without
    // it; this peek creates the queue.
    PeekMessageW(&queueMaker, nullptr, 0, 0, PM_NOREMOVE);
    // Read here, since inside the lambda it would name the posting thread. The caller must join
    // the thread that is returned.
    const DWORD threadId = GetCurrentThreadId();
    return std::thread([threadId] {
        std::this_thread::sleep_for(20ms);
        PostThreadMessageW(threadId, kPumpedMessage, 0, 0);
    });
}

TEST_F(ThreadTest, AWaitThatPumpsDispatchesWhatArrivesAndEndsAtItsTime) {
    RecordingMessages messages;
    m_tools.windowServices = &messages;
    VTThread thread;
    ASSERT_TRUE(thread.Start());

    std::thread poster = PostLater();
    VTTimer timer;
    thread.WaitPumpingMessages(1000);
    // The message comes after about 20 ms, so a wait that ended with it would stay far below 900.
    // The lower limit is under 1000 to allow for differences between clocks.
    const double elapsedMs = timer.GetElapsedMs();
    poster.join();
    EXPECT_EQ(messages.dispatched, std::vector<UINT>{kPumpedMessage});
    // The message did not end the wait, nor did it restart the clock.
    EXPECT_GE(elapsedMs, 900);
    EXPECT_LT(elapsedMs, 10000);
    EXPECT_TRUE(thread.IsRunning());

    thread.SetStopRequested(true);
    thread.WaitPumpingMessages(VTThread::kInfinite);
    EXPECT_TRUE(thread.Stop());
}

TEST_F(ThreadTest, AWaitWithoutTheMessageServiceLeavesTheMessagesQueued) {
    VTThread thread;
    ASSERT_TRUE(thread.Start());
    std::thread poster = PostLater();
    thread.WaitPumpingMessages(100);
    // Joining first makes sure that the message has been posted before the peek looks for it. The
    // peek also removes it, so that it does not linger for a later test.
    poster.join();

    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, nullptr, kPumpedMessage, kPumpedMessage, PM_REMOVE));
}

TEST_F(ThreadTest, KillsAThreadThatOverrunsTheDefaultTimeout) {
    constexpr int kTimeoutMs = 200;
    StubbornThread thread;
    thread.SetDefaultStopTimeout(kTimeoutMs);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(Eventually([&] { return thread.started.load(); }));
    HANDLE watched = nullptr;
    // Stop closes the thread's own handle, and a duplicate keeps the kernel object alive so that
    // the exit code can still be read.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thread.GetHandle(), GetCurrentProcess(), &watched, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));

    VTTimer timer;
    EXPECT_FALSE(thread.Stop());
    EXPECT_GE(timer.GetElapsedMs(), kTimeoutMs);
    EXPECT_FALSE(thread.IsRunning());
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(watched, &exitCode));
    EXPECT_EQ(exitCode, kKilledExitCode) << "the thread was not terminated";
    CloseHandle(watched);

    // A thread in no blocking call has nothing to cancel, so that the first overrun kills it.
    const std::vector<LoggedLine> lines = LinesFrom(L"VTThread::Stop");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(std::wstring(lines[0].text.GetText()).find(L"it exceeded timeout=200 MS"), std::wstring::npos)
        << lines[0];
}

TEST_F(ThreadTest, AThreadKilledAsItClosesItsHandleLeavesTheHandleToStop) {
    HeldUpWhileClosingThread thread;
    thread.SetDefaultStopTimeout(0);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(Eventually([&] { return thread.closing.load() != nullptr; }));
    const DWORD threadId = thread.GetThreadId();

    // Run has already returned, and Stop is expected to report success although it has to kill the
    // thread.
    EXPECT_TRUE(thread.Stop());
    // A handle that is still open names the thread.
    EXPECT_NE(GetThreadId(thread.closing), threadId);
}

TEST_F(ThreadTest, ANegativePollIntervalDoesNotOutlastTheTimeout) {
    StubbornThread thread;
    // An endless interval between polls would hold Stop for good unless it is cut to the 100 ms of
    // the timeout.
    thread.SetStopPollInterval(VTThread::kInfinite);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(Eventually([&] { return thread.started.load(); }));

    EXPECT_FALSE(thread.Stop(100));
    EXPECT_FALSE(thread.IsRunning());
}

TEST_F(ThreadTest, WaitsForAThreadThatMustNotBeKilled) {
    StubbornThread thread;
    thread.hardKill = false;
    ASSERT_TRUE(thread.Start());
    std::thread releaser([&] {
        std::this_thread::sleep_for(300ms);
        thread.letGo = true;
    });

    // A timeout of 0 has run out long before the release at 300 ms, yet Stop must wait, succeed
    // and log nothing.
    EXPECT_TRUE(thread.Stop(0));
    releaser.join();
    EXPECT_TRUE(LinesFrom(L"VTThread::Stop").empty());
}

TEST_F(ThreadTest, StopDeliversWhatTheThreadPosted) {
    PostingThread thread;
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(Eventually([&] { return thread.posted.load(); }));
    EXPECT_TRUE(thread.received.empty());

    // Stop must flush before it removes the callback, since RemoveCallback throws away what is
    // still queued. The posted 42 then arrives as the parameter beside a fixed code.
    thread.Stop();
    EXPECT_EQ(thread.received, (std::vector<std::pair<int, intptr_t>>{{VTThread::kPostedMessage, 42}}));
}

TEST_F(ThreadTest, StopCanDropWhatTheThreadPosted) {
    PostingThread thread;
    thread.SetFlushOnStop(false);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(Eventually([&] { return thread.posted.load(); }));
    thread.Stop();
    EXPECT_TRUE(thread.received.empty());
}

TEST(ThreadWithoutTools, PostsNothingAndLogsNothing) {
    // These tools are given neither a logger nor a message manager, so the post fails and posted
    // stays false.
    const FakeTools none;
    PostingThread thread;
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(Eventually([&] { return !thread.IsStopRequested() && thread.IsRunning(); }));
    EXPECT_FALSE(thread.FlushMainThreadMessages());
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.posted);
}

TEST_F(ThreadTest, NoCreateFailsTheStartAndSaysSo) {
    VTThread thread;
    // The last argument forbids creating a thread, so the start fails, is logged once and leaves
    // nothing for SetPriority to act on.
    EXPECT_FALSE(thread.Start(THREAD_PRIORITY_NORMAL, false, /*noCreate=*/true));
    EXPECT_EQ(thread.GetStartCount(), 0);
    EXPECT_EQ(LinesFrom(L"VTThread::StartThread").size(), 1u);
    EXPECT_FALSE(thread.SetPriority(THREAD_PRIORITY_LOWEST));
}

}  // namespace
