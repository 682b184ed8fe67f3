#pragma once

#include "foundation/Win32.h"

#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "tests/toolkit/support/TestWindow.h"
#include "tests/toolkit/support/ToolsOverride.h"

/// A windowless top-level host for controls, whose timers are real ones of this thread, and which hears every
/// callback of the controls that it is made to listen to.
class ControlsHost : public TestWindow {
public:
    VT_WINDOW_DELETE(ControlsHost)

    explicit ControlsHost(TestWindow::Log& log) : TestWindow("host", log) {
        control = false;
        CreateTopLevel({100, 100, 400, 300});
    }
    /// Destroys the controls that it owns, as a window that is ended does.
    ~ControlsHost() {
        Destroy();
        for (const auto& [event, timer] : Timers()) {
            if (timer.host == this) ::KillTimer(nullptr, event);
        }
        std::erase_if(Timers(), [this](const auto& entry) { return entry.second.host == this; });
    }

    /// Every code that `control` fires is heard, and `onHeard` runs inside the callback.
    void Listen(VTCallbackWnd& control) {
        for (const CallbackCode code :
             {CallbackCode::Activated, CallbackCode::Repeated, CallbackCode::HoverActivated,
              CallbackCode::DoubleClicked, CallbackCode::RightButtonUp, CallbackCode::MiddleButtonUp}) {
            VTCallbackWnd::AddCallback(control, this, code, {.withEvent = [](VTWnd* target, VTCallbackEvent& event) {
                                           static_cast<ControlsHost*>(target)->Hear(event.code);
                                       }});
        }
    }

    int CountHeard(CallbackCode code) const { return static_cast<int>(std::ranges::count(heard, code)); }

    bool SetTimer(TimerId id, UINT milliseconds) override {
        KillTimer(id);
        TestWindow::SetTimer(id, milliseconds);
        const UINT_PTR event = ::SetTimer(nullptr, 0, milliseconds, OnThreadTimer);
        Timers()[event] = {this, id};
        return event != 0;
    }
    bool KillTimer(TimerId id) override {
        const bool had = TestWindow::KillTimer(id);
        for (auto entry = Timers().begin(); entry != Timers().end();) {
            if (entry->second.host == this && entry->second.id == id) {
                ::KillTimer(nullptr, entry->first);
                entry = Timers().erase(entry);
            } else {
                ++entry;
            }
        }
        return had;
    }
    bool Invalidate(bool, const RECT* area, bool) override {
        invalidated.push_back(area ? *area : GetClientRect());
        return true;
    }

    std::vector<CallbackCode> heard;
    std::function<void(CallbackCode)> onHeard;
    /// The areas that were passed up, in the host's client coordinates.
    std::vector<RECT> invalidated;

private:
    struct Timer {
        ControlsHost* host;
        TimerId id;
    };

    static std::map<UINT_PTR, Timer>& Timers() {
        static std::map<UINT_PTR, Timer> timers;
        return timers;
    }
    static void CALLBACK OnThreadTimer(HWND, UINT, UINT_PTR event, DWORD) {
        const auto found = Timers().find(event);
        if (found != Timers().end()) found->second.host->OnTimer(found->second.id);
    }

    void Hear(CallbackCode code) {
        heard.push_back(code);
        if (onHeard) onHeard(code);
    }
};

/// Runs this thread's messages until `done` holds, for ten seconds at most. Answers `done`.
template <class Condition>
bool PumpMessagesUntil(Condition done) {
    constexpr auto kLimit = std::chrono::seconds(10);
    constexpr DWORD kWaitMs = 10;
    const auto end = std::chrono::steady_clock::now() + kLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitMs, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    return true;
}
