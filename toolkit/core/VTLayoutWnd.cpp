#include "toolkit/core/VTLayoutWnd.h"

#include <algorithm>
#include <climits>

#include "toolkit/core/WndServices.h"

namespace {

/// Keeps the z-order, does not activate, shows the window.
constexpr unsigned kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
/// The height of a fixed-size column: more than any dialog needs.
constexpr int kUnboundedHeight = 65536;

/// `spacing` as a length. `LayoutTop` does not know the helper's own spacing.
int ResolveSpacing(int spacing, const CLayoutHelper& layout, bool knowsHelperSpacing) {
    if (spacing == kDefaultSpacing) return Scaled(kLayoutGap);
    if (knowsHelperSpacing && spacing == kHelperSpacing) return layout.spacing;
    return spacing;
}

/// An edge moved by a gap, which may be as large as `kHelperSpacing`: it stops at the end of the range.
LONG MovedEdge(LONG edge, LONGLONG by) {
    return static_cast<LONG>(std::clamp<LONGLONG>(edge + by, INT_MIN, INT_MAX));
}

}  // namespace

int VTLayoutWnd::GetPreferredHeight(VTWndPtr control, int width) {
    const int height =
        control ? control->GetIdealSize({width, kNoPreference, VTSizeRequest::Wanted::Height}).cy : kNoPreference;
    return height == kNoPreference ? GetDefaultButtonHeight() : height;
}

int VTLayoutWnd::GetPreferredWidth(VTWndPtr control) {
    return control ? control->GetIdealSize({kNoPreference, kNoPreference, VTSizeRequest::Wanted::Width}).cx
                   : kNoPreference;
}

void VTLayoutWnd::PlaceControl(VTWndPtr control, const RECT& rect, bool withLabels) {
    if (!control) return;
    CLayoutHelper layout(rect);
    if (withLabels) {
        const VTWndDeleteProbe probe(this);
        PlaceAttachedLabels(control, layout);
        if (probe.IsDeleted()) return;
    }
    // A label's handlers may have deleted the control meanwhile.
    if (m_placeChildren && control) {
        control->SetWindowPos(CentredIn(layout.remaining, SizeOf(layout.remaining)), kPlaceFlags, {});
    }
}

SIZE VTLayoutWnd::GetWindowSizeForClient(SIZE& size, bool addMargins, bool scaled) {
    RECT margins = GetFrameMargins();
    if (scaled) {
        IVTDpiScaler& scaler = DpiScaler();
        size = {scaler.Scale(size.cx, DpiDirection::LogicalToDesign),
                scaler.Scale(size.cy, DpiDirection::LogicalToDesign)};
        margins = {scaler.Scale(margins.left), scaler.Scale(margins.top), scaler.Scale(margins.right),
                   scaler.Scale(margins.bottom)};
    }
    size.cx += margins.left + margins.right;
    size.cy += margins.top + margins.bottom;
    if (addMargins) {
        const int gap = Scaled(kLayoutGap);
        size.cx += 2 * gap;
        size.cy += 2 * gap;
    }
    return size;
}

void VTLayoutWnd::Relayout(const RECT* area) {
    const RECT rect = area ? *area : GetClientRect();
    CLayoutHelper layout(rect);
    if (GetState() != WndState::Created || !CanLayout()) return;
    if (m_layoutCount == 0 && IsEmpty(rect)) return;

    layout.spacing = Scaled(kLayoutGap);
    const VTWndDeleteProbe probe(this);
    PrepareLayout();
    if (!probe.IsUsable()) return;
    OnLayout(layout);
    if (!probe.IsUsable()) return;
    FinishLayout();
    if (!probe.IsUsable()) return;
    Invalidate(/*updateNow=*/false, nullptr, /*withChildren=*/true);
    if (!probe.IsUsable()) return;
    ++m_layoutCount;
    m_layoutPending = false;
}

void VTLayoutWnd::LayoutLeft(VTWndPtr control, CLayoutHelper& layout, int spacing, VerticalMode mode) {
    spacing = ResolveSpacing(spacing, layout, /*knowsHelperSpacing=*/true);
    const RECT room = layout.remaining;
    int width = GetPreferredWidth(control);
    if (width < 0) width = Width(room);
    RECT rect{room.left, room.top, room.left + std::min(Width(room), width), room.bottom};
    layout.remaining.left = MovedEdge(rect.right, spacing);
    if (mode != VerticalMode::Fill) {
        const int height = GetPreferredHeight(control, INT_MAX);
        const int spare = room.bottom - (room.top + height);
        if (spare > 0) {
            rect.top = mode == VerticalMode::Top ? room.top : room.top + spare / 2;
            rect.bottom = rect.top + height;
        }
    }
    PlaceControl(control, rect, /*withLabels=*/true);
}

void VTLayoutWnd::LayoutRight(VTWndPtr control, CLayoutHelper& layout, int spacing) {
    spacing = ResolveSpacing(spacing, layout, /*knowsHelperSpacing=*/true);
    const RECT room = layout.remaining;
    int width = GetPreferredWidth(control);
    if (width < 0) width = Width(room);
    const RECT rect{room.right - std::min(Width(room), width), room.top, room.right, room.bottom};
    layout.remaining.right = MovedEdge(rect.left, -LONGLONG{spacing});
    PlaceControl(control, rect, /*withLabels=*/true);
}

void VTLayoutWnd::LayoutTop(VTWndPtr control, CLayoutHelper& layout, int spacing) {
    spacing = ResolveSpacing(spacing, layout, /*knowsHelperSpacing=*/false);
    const RECT room = layout.remaining;
    const int height = GetPreferredHeight(control, Width(room));
    if (height < 1) {
        PlaceControl(control, {}, /*withLabels=*/true);
        return;
    }
    PlaceControl(control, {room.left, room.top, room.right, room.top + height}, /*withLabels=*/true);
    layout.remaining.top = MovedEdge(room.top, LONGLONG{height} + spacing);
}

void VTLayoutWnd::LayoutCentre(VTWndPtr control, CLayoutHelper& layout) {
    PlaceControl(control, CentredIn(layout.remaining, SizeOf(layout.remaining)), /*withLabels=*/true);
}

void VTLayoutWnd::InitFixedSizeLayout(VTControlsWndFixedSizeLayout& layout, int clientWidth) {
    layout.outer = layout.remaining = {};
    layout.spacing = 0;
    SIZE size{clientWidth, 0};
    const SIZE window = GetWindowSizeForClient(size, /*addMargins=*/true, /*scaled=*/false);
    m_idealSize.cx = std::max(m_idealSize.cx, window.cx);

    const int margin = Scaled(kLayoutGap);
    layout.outer = layout.remaining = {margin, margin, margin + clientWidth, margin + kUnboundedHeight};
    layout.spacing = Scaled(kLayoutGap);
    layout.m_window = this;
}

VTControlsWndFixedSizeLayout::~VTControlsWndFixedSizeLayout() {
    VTLayoutWnd* window = m_window.Get();
    if (!window) return;
    remaining.top -= Scaled(kLayoutGap);
    SIZE& ideal = window->m_idealSize;
    ideal.cy = std::max(ideal.cy, LONG{0});
    ideal.cy += (remaining.top - outer.top) + (outer.bottom - remaining.bottom);
}
