#pragma once

#include "foundation/Win32.h"

#include "foundation/containers/VTArray.h"

/// The monitors as they were when it was built, the primary one first. One of them is current: at first, the first.
///
/// The rectangles that it gives and takes are in logical units; it gives all zeros for a monitor that cannot be asked.
class VTMonitor {
public:
    VTMonitor();

    /// In physical pixels. A failure is logged, and leaves `out` cleared.
    static bool GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* out);

    int GetCount() const { return m_monitors.GetCount(); }
    void Select(int index) { m_current = index; }
    /// Changes nothing when the nearest monitor is not in the list.
    void SelectNearest(const RECT& rect);

    /// Of the current monitor.
    RECT GetMonitorRect() const { return GetRect(&MONITORINFO::rcMonitor); }
    RECT GetWorkArea() const { return GetRect(&MONITORINFO::rcWork); }

    /// `FitRectNearAnchor` on the monitor of the anchor's top left corner, which becomes current.
    RECT FitRectNearPoint(const RECT& anchor, int width, int height, int maxHeightPercent);

private:
    static BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, RECT*, LPARAM list);
    RECT GetRect(RECT MONITORINFO::*which) const;

    int m_current = 0;
    VTNumberArray<HMONITOR> m_monitors;
};

/// Places a rectangle below `anchor` and left-aligned with it, and cuts it to `monitor`. One that would stick out at
/// the bottom goes above the anchor when there is more room there, and is pushed up otherwise; one that would stick out
/// at the right is right-aligned with the anchor when there is more room to the left. A positive `maxHeightPercent`
/// limits the height to that share of the monitor's.
RECT FitRectNearAnchor(const RECT& monitor, const RECT& anchor, const SIZE& size, int maxHeightPercent);

/// Moves `rect` into `bounds` without resizing it. One that starts outside is aligned at that edge, even if too large.
[[nodiscard]] RECT ShiftInside(const RECT& rect, const RECT& bounds);

/// In logical units, as the monitor rectangles.
bool IsOnAnyMonitor(const POINT& point);

/// Moves `rect` into the box around all monitors, or to the middle of the primary one when its centre is on none.
[[nodiscard]] RECT FitRectToMonitors(const RECT& rect);
