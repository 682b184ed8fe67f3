#pragma once

#include "foundation/Win32.h"

/// A critical section: a lock that its holder may enter again.
class VTCriticalSection {
public:
    VTCriticalSection() { InitializeCriticalSection(&m_section); }
    VTCriticalSection(const VTCriticalSection&) = delete;
    VTCriticalSection& operator=(const VTCriticalSection&) = delete;
    ~VTCriticalSection() { DeleteCriticalSection(&m_section); }

    CRITICAL_SECTION* Get() { return &m_section; }

private:
    CRITICAL_SECTION m_section;
};

/// Holds a critical section for the length of a scope.
class VTScopedLock {
public:
    /// A null section locks nothing.
    explicit VTScopedLock(CRITICAL_SECTION* section) : m_section(section) {
        if (m_section) EnterCriticalSection(m_section);
    }
    explicit VTScopedLock(VTCriticalSection& section) : VTScopedLock(section.Get()) {}
    VTScopedLock(const VTScopedLock&) = delete;
    VTScopedLock& operator=(const VTScopedLock&) = delete;
    ~VTScopedLock() {
        if (m_section) LeaveCriticalSection(m_section);
    }

private:
    CRITICAL_SECTION* m_section;
};
