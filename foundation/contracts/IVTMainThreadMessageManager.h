#pragma once

#include <cstdint>

/// Receives on the main thread what other threads have posted for it.
class IMainThreadMessageManagerCallback {
public:
    virtual bool ProcessMainThreadMessage(int code, intptr_t param, intptr_t reserved) = 0;

protected:
    ~IMainThreadMessageManagerCallback() = default;
};

/// Carries messages from any thread to the player's main thread.
class IVTMainThreadMessageManager {
public:
    /// Queues a call of `callback` and returns at once.
    virtual bool Post(IMainThreadMessageManagerCallback* callback, int code, intptr_t param) = 0;
    /// Delivers now what is pending for `callback`.
    virtual bool Flush(IMainThreadMessageManagerCallback* callback) = 0;
    /// Drops what is pending for `callback`, which may then be destroyed.
    virtual void RemoveCallback(IMainThreadMessageManagerCallback* callback) = 0;

protected:
    ~IVTMainThreadMessageManager() = default;
};
