#pragma once

#include "foundation/Win32.h"

#include <atomic>

#include "foundation/system/VTExclusiveLock.h"

/// The one `T` of a module: built by the first `Get` on any thread, and destroyed with the module's statics.
///
/// Declare it `constinit` at namespace scope, so that it is ready before any static initialiser runs. Unlike a static
/// local, whose guard takes a lock of the runtime's, it leaves nothing behind when the library is unloaded.
template <class T>
class VTLazySingleton {
public:
    constexpr VTLazySingleton() = default;
    VTLazySingleton(const VTLazySingleton&) = delete;
    VTLazySingleton& operator=(const VTLazySingleton&) = delete;
    ~VTLazySingleton() {
        delete m_instance.load();
        m_instance = nullptr;
    }

    /// The constructor of `T` must not call this.
    T& Get() {
        if (!m_instance) Create();
        return *m_instance;
    }

private:
    void Create() {
        const VTExclusiveLock lock(m_lock);
        if (!m_instance) m_instance = new T;
    }

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::atomic<T*> m_instance = nullptr;
};
