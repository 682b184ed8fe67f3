#pragma once

#include "foundation/Win32.h"

#include <atomic>

#include "foundation/system/VTExclusiveLock.h"

// The module's services, one of each class. They are kept in statics without destructors: when a process ends with the
// plug-in still loaded, Windows may run our static clean-up before the plug-in has made its last calls.

/// A link in the list of the services that exist.
struct LiveService {
    void (*destroy)();
    LiveService* older = nullptr;
};

void NoteLiveService(LiveService& service);

/// Destroys every service, the newest first.
void DestroyServices();

/// The one `T`: built when `create` is set, otherwise null until it has been. Its constructor may ask for others.
template <class T>
T* Service(bool create) {
    static constinit std::atomic<T*> instance = nullptr;
    static constinit SRWLOCK creation = SRWLOCK_INIT;
    static constinit LiveService link{.destroy = [] { delete instance.exchange(nullptr); }};

    if (create && !instance) {
        const VTExclusiveLock lock(creation);
        if (!instance) {
            instance = new T;
            NoteLiveService(link);
        }
    }
    return instance;
}
