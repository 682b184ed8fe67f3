#include "toolkit/core/WndServices.h"
#include "toolkit/windows/VTBasicWnd.h"

// Geometry, placing, the window region that its windowless ancestors impose, sizing and repainting.

namespace {

/// A bit of ours that Win32 must not see.
constexpr unsigned kSwpPrivate = 0x40000000;

struct ZOrderPlace {
    unsigned flag;
    HWND insertAfter;
};

/// In the order in which they are applied: of several, the last wins.
const ZOrderPlace kZOrderPlaces[] = {
    {kSwpTop, HWND_TOP}, {kSwpTopmost, HWND_TOPMOST}, {kSwpNotTopmost, HWND_NOTOPMOST}, {kSwpBottom, HWND_BOTTOM}};

}  // namespace

// Geometry

RECT VTBasicWnd::GetWindowRect() const {
    RECT rect{};
    ::GetWindowRect(m_handle, &rect);
    DpiScaler().RectToLogical(rect, DpiSpace::Screen);
    return rect;
}

RECT VTBasicWnd::GetClientRect() const {
    RECT rect{};
    ::GetClientRect(m_handle, &rect);
    DpiScaler().RectToLogical(rect, DpiSpace::Client);
    return rect;
}

RECT VTBasicWnd::GetRectInParent() const {
    RECT rect = GetWindowRect();
    if (const VTWndPtr parent = GetParent()) parent->ScreenToClientRect(rect);
    return rect;
}

POINT VTBasicWnd::GetOrigin() const {
    POINT origin{};
    ::ClientToScreen(m_handle, &origin);
    DpiScaler().PointToLogical(origin, DpiSpace::Screen);
    return origin;
}

RECT VTBasicWnd::GetFrameMargins() const {
    // Any window size will do: Windows answers the client area that the frame leaves of it.
    constexpr RECT kProbe{0, 0, 640, 480};
    RECT client = kProbe;
    ::SendMessageW(m_handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    return {client.left - kProbe.left, client.top - kProbe.top, kProbe.right - client.right,
            kProbe.bottom - client.bottom};
}

RECT VTBasicWnd::GetVisibleRect() const {
    if (!IsWindow()) return {};
    RECT visible = GetWindowRect();
    for (VTWndPtr parent = GetParent(); parent && parent->IsWindow() && !parent->HasHWND();
         parent = parent->GetParent()) {
        visible = Intersection(visible, parent->GetWindowRect());
    }
    return visible;
}

// Placing

bool VTBasicWnd::SetWindowPos(const RECT& rect, unsigned flags, VTWndPtr insertAfter) {
    bool hasPlace = static_cast<bool>(insertAfter);
    for (const ZOrderPlace& place : kZOrderPlaces) {
        if (!(flags & place.flag)) continue;
        insertAfter = VTWndPtr(place.insertAfter);
        hasPlace = true;
        flags &= ~(place.flag | SWP_NOZORDER);
    }
    if (!hasPlace) flags |= SWP_NOZORDER;
    return SetWindowPosXY(insertAfter, rect.left, rect.top, Width(rect), Height(rect), flags);
}

bool VTBasicWnd::SetWindowPosXY(VTWndPtr insertAfter, int x, int y, int width, int height, unsigned flags) {
    const POINT offset = GetOffsetInHost();
    const RECT inHost = MakeRect(POINT{x, y} + offset, SIZE{width, height});

    const VTWndDeleteProbe probe(this);
    const bool show = (flags & SWP_SHOWWINDOW) != 0;
    flags &= ~(SWP_SHOWWINDOW | kSwpPrivate);
    if (flags & SWP_HIDEWINDOW) {
        flags &= ~SWP_HIDEWINDOW;
        Hide();
        if (probe.IsDeleted()) return false;
    }

    RECT physical = inHost;
    DpiScaler().RectToPhysical(physical, DpiSpace::Screen);
    const bool placed = ::SetWindowPos(m_handle, insertAfter.GetHWND(), physical.left, physical.top, Width(physical),
                                       Height(physical), flags) != 0;
    if (probe.IsDeleted() || !ClipToWindowlessAncestors(inHost)) return placed;

    if (show) {
        ShowWindow(flags & SWP_NOACTIVATE ? SW_SHOWNOACTIVATE : SW_SHOW);
        if (probe.IsDeleted()) return placed;
    }
    ++m_positionCount;
    return placed;
}

bool VTBasicWnd::ClipToWindowlessAncestors(const RECT& inHost) {
    const VTWndPtr host = GetHwndHost(/*includeSelf=*/false);
    if (!host.Exists()) return true;
    const RECT visible = GetVisibleRect();
    RECT placed = inHost;
    host->ClientToScreenRect(placed);

    if (Contains(visible, placed) || IsEmpty(placed) || IsTopLevel()) {
        if (!m_region) return true;
        m_region.reset();
        const VTWndDeleteProbe probe(this);
        SetWindowRgn(m_handle, nullptr, TRUE);
        return !probe.IsDeleted();
    }

    RECT region = Intersection(visible, placed);
    ScreenToClientRect(region);
    if (m_region && *m_region == region) return true;
    m_region = region;
    const HRGN shape = CreateRectRgn(region.left, region.top, region.right, region.bottom);
    const VTWndDeleteProbe probe(this);
    // Windows owns the region once it has taken it.
    if (!SetWindowRgn(m_handle, shape, TRUE)) DeleteObject(shape);
    if (probe.IsDeleted()) return false;
    return true;
}

// Sizing and repainting

void VTBasicWnd::OnSize(UINT type, int width, int height, bool relayout) {
    if (width == m_lastSize.cx && height == m_lastSize.cy && type == SIZE_RESTORED) return;
    m_lastSize = {width, height};
    const VTWndDeleteProbe probe(this);
    OnSizeChanged(type, width, height);
    if (!relayout || probe.IsDeleted()) return;
    const RECT area = MakeRect(SIZE{width, height});
    Relayout(&area);
}

bool VTBasicWnd::Invalidate(bool updateNow, const RECT* area, bool withChildren) {
    constexpr UINT kRedraw = RDW_INVALIDATE | RDW_ERASE;
    if (!IsWindow()) return false;
    const RECT client = GetClientRect();
    RECT used = area && !IsEmpty(*area) && !Contains(*area, client) ? *area : client;
    DpiScaler().RectToPhysical(used, DpiSpace::Client);
    if (withChildren) {
        return RedrawWindow(m_handle, nullptr, nullptr, kRedraw | RDW_ALLCHILDREN | (updateNow ? RDW_UPDATENOW : 0));
    }
    if (updateNow) return RedrawWindow(m_handle, &used, nullptr, kRedraw | RDW_UPDATENOW);
    return InvalidateRect(m_handle, &used, TRUE);
}
