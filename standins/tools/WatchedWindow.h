/*
 * Holds a window's address and registers itself as a delete probe, so that the window clears the
 * address when it goes. `Watch` leaves the old window before it joins the new one.
 */
#pragma once

#include <atomic>

#include "toolkit/core/VTWnd.h"

/// A window's address, which becomes null when the window is deleted.
class WatchedWindow final : public IVTWndDeleteProbe {
public:
    explicit WatchedWindow(VTWnd* window = nullptr) { Watch(window); }
    // The window knows the probe by its address, so a copy would not be registered.
    WatchedWindow(const WatchedWindow&) = delete;
    WatchedWindow& operator=(const WatchedWindow&) = delete;
    ~WatchedWindow() override { Watch(nullptr); }

    VTWnd* Get() const { return m_window; }

    void Watch(VTWnd* window) {
        if (VTWnd* previous = m_window.exchange(window)) previous->RemoveDeleteProbe(this);
        if (window) window->AddDeleteProbe(this);
    }

    void OnWndDeleted(VTWnd*) override { m_window = nullptr; }

private:
    std::atomic<VTWnd*> m_window = nullptr;
};
