#pragma once

#include "foundation/Win32.h"

#include <stdexcept>

// What the stand-in tools module offers to tests beyond its contract. The module must be loaded.

template <class Function>
Function* ToolsTestExport(const char* name) {
    const FARPROC address = GetProcAddress(GetModuleHandleW(CORVEL_TOOLS_MODULE), name);
    if (!address) throw std::logic_error("the stand-in tools module is not loaded");
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}

/// The window registry's entries, including those whose objects were deleted without being unregistered.
inline int RegisteredWindowCount() {
    return ToolsTestExport<int()>("CountRegisteredWindows")();
}

/// Sets the DPI scale while it lives. Lengths, the skin and fonts that are asked for from then on follow it.
class ScopedDpiScale {
public:
    explicit ScopedDpiScale(double scale) : m_previous(m_exchange(scale)) {}
    ScopedDpiScale(const ScopedDpiScale&) = delete;
    ScopedDpiScale& operator=(const ScopedDpiScale&) = delete;
    ~ScopedDpiScale() { m_exchange(m_previous); }

private:
    double (*m_exchange)(double) = ToolsTestExport<double(double)>("ExchangeDpiScale");
    double m_previous;
};
