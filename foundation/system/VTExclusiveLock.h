#pragma once

#include "foundation/Win32.h"

/// Holds a slim lock for the length of a scope. Such a lock needs no setting up and no tearing down, which suits
/// statics; unlike a critical section, it cannot be entered again by its holder.
class VTExclusiveLock {
public:
    explicit VTExclusiveLock(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    VTExclusiveLock(const VTExclusiveLock&) = delete;
    VTExclusiveLock& operator=(const VTExclusiveLock&) = delete;
    ~VTExclusiveLock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK& m_lock;
};
