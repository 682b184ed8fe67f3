#include "toolkit/windows/VTMonitor.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/contracts/IVTWindowServices.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/Log.h"
#include "toolkit/core/CLayoutHelper.h"
#include "toolkit/core/Geometry.h"

namespace {

constexpr int kPercent = 100;

/// Win32 speaks of monitors in physical pixels. Without a scaler the two units are the same, as on Windows.
IVTDpiScaler* FindDpiScaler() {
    IVTTools* tools = GetTools(/*load=*/true);
    IVTWindowServices* services = tools ? tools->GetWindowServices(/*create=*/true) : nullptr;
    return services ? services->GetDpiScaler(/*create=*/true) : nullptr;
}

RECT MonitorRectToLogical(RECT rect) {
    if (IVTDpiScaler* scaler = FindDpiScaler()) scaler->RectToLogical(rect, DpiSpace::Monitor);
    return rect;
}

RECT MonitorRectToPhysical(RECT rect) {
    if (IVTDpiScaler* scaler = FindDpiScaler()) scaler->RectToPhysical(rect, DpiSpace::Monitor);
    return rect;
}

/// `std::clamp` without its demand that the bounds be in order.
int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

VTMonitor::VTMonitor() {
    m_monitors.SetGrowBy(VTArrayBase::kGrowInSteps);
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(this));
}

bool VTMonitor::GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* out) {
    if (!out) return false;
    *out = {};
    out->cbSize = sizeof *out;
    if (GetMonitorInfoW(monitor, out)) return true;

    const DWORD error = GetLastError();
    Log(L"VTMonitor::GetMonitorInfo", L"Failed to get monitor info for monitor %d (GetLastError() is %d)", monitor,
        error);
    return false;
}

BOOL CALLBACK VTMonitor::AddMonitor(HMONITOR monitor, HDC, RECT*, LPARAM list) {
    MONITORINFOEXW info;
    if (!GetMonitorInfo(monitor, &info)) return TRUE;

    VTNumberArray<HMONITOR>& monitors = reinterpret_cast<VTMonitor*>(list)->m_monitors;
    monitors.Add(monitor);
    if (info.dwFlags & MONITORINFOF_PRIMARY) std::rotate(monitors.begin(), monitors.end() - 1, monitors.end());
    return TRUE;
}

void VTMonitor::SelectNearest(const RECT& rect) {
    const RECT physical = MonitorRectToPhysical(rect);
    const HMONITOR nearest = MonitorFromRect(&physical, MONITOR_DEFAULTTONEAREST);
    const HMONITOR* found = std::find(m_monitors.begin(), m_monitors.end(), nearest);
    if (found != m_monitors.end()) m_current = static_cast<int>(found - m_monitors.begin());
}

RECT VTMonitor::GetRect(RECT MONITORINFO::*which) const {
    const HMONITOR monitor = m_monitors.IsValidIndex(m_current) ? m_monitors[m_current] : nullptr;
    MONITORINFOEXW info;
    if (!GetMonitorInfo(monitor, &info)) return {};
    return MonitorRectToLogical(info.*which);
}

RECT VTMonitor::FitRectNearPoint(const RECT& anchor, int width, int height, int maxHeightPercent) {
    SelectNearest(MakeRect(TopLeft(anchor), SIZE{1, 1}));
    return FitRectNearAnchor(GetMonitorRect(), anchor, {width, height}, maxHeightPercent);
}

RECT FitRectNearAnchor(const RECT& monitor, const RECT& anchor, const SIZE& size, int maxHeightPercent) {
    // Win32's coordinates are longs, which are ints here; the templates are told so.
    const int64_t limit = maxHeightPercent > 0 ? int64_t{maxHeightPercent} * Height(monitor) / kPercent : INT_MAX;
    int height = static_cast<int>(std::min<int64_t>(size.cy, limit));

    const int roomBelow = monitor.bottom - anchor.bottom;
    const int overhang = std::max(height - roomBelow, 0);
    const bool above = overhang > 0 && anchor.bottom - monitor.top > roomBelow;
    const int top = std::max<int>(above ? anchor.top - height : anchor.bottom - overhang, monitor.top);
    // An anchor below the monitor, or a monitor that could not be asked, would otherwise turn the rectangle over.
    height = std::clamp<int>(monitor.bottom - top, 0, std::max(height, 0));

    const int width = std::min<int>(size.cx, Width(monitor));
    const bool rightAligned =
        anchor.left + width > monitor.right && anchor.right - monitor.left > monitor.right - anchor.left;
    int left = rightAligned ? Clamp(anchor.right, monitor.left, monitor.right) - width
                            : Clamp(anchor.left, monitor.left, monitor.right);
    if (left + width > monitor.right) left = monitor.right - width;
    left = std::max<int>(left, monitor.left);

    return {left, top, left + width, top + height};
}

RECT ShiftInside(const RECT& rect, const RECT& bounds) {
    POINT by{};
    if (rect.top < bounds.top) {
        by.y = bounds.top - rect.top;
    } else if (rect.bottom > bounds.bottom) {
        by.y = bounds.bottom - rect.bottom;
    }
    if (rect.left < bounds.left) {
        by.x = bounds.left - rect.left;
    } else if (rect.right > bounds.right) {
        by.x = bounds.right - rect.right;
    }
    return Offset(rect, by);
}

bool IsOnAnyMonitor(const POINT& point) {
    VTMonitor monitors;
    for (int index = 0; index < monitors.GetCount(); ++index) {
        monitors.Select(index);
        if (Contains(monitors.GetMonitorRect(), point)) return true;
    }
    return false;
}

RECT FitRectToMonitors(const RECT& rect) {
    VTMonitor monitors;
    const POINT centre = Centre(rect);
    bool centreOnMonitor = false;
    RECT bounds{};
    for (int index = 0; index < monitors.GetCount(); ++index) {
        monitors.Select(index);
        const RECT monitor = monitors.GetMonitorRect();
        centreOnMonitor = centreOnMonitor || Contains(monitor, centre);
        UnionRect(&bounds, &bounds, &monitor);
    }
    if (!centreOnMonitor) {
        monitors.Select(0);
        const CLayoutHelper primary(monitors.GetMonitorRect());
        return primary.CentreRect(Width(rect), Height(rect), 0, /*noShrink=*/true, /*keepAspect=*/false);
    }
    return IsEmpty(bounds) ? rect : ShiftInside(rect, bounds);
}
