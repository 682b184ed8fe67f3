#pragma once

#include "foundation/Win32.h"

#include "toolkit/core/ButtonMetrics.h"
#include "toolkit/core/CLayoutHelper.h"
#include "toolkit/core/VTCoreWnd.h"

class VTControlsWndFixedSizeLayout;

/// Where `LayoutLeft` puts a control that prefers to be lower than the room it is given.
enum class VerticalMode { Fill = 0, Top = 1, Centre = 2 };

/// A window that places its children in code, in a layout pass, whenever its size changes.
///
/// Placing a control runs its handlers. The operations here survive what those delete, but an `OnLayout` that goes on
/// after such a call needs a probe of its own.
class VTLayoutWnd : public VTCoreWnd {
public:
    VT_WINDOW_KIND(VTLayoutWnd, VTCoreWnd)

    // Added to the table

    /// The default button height for a control without a preference.
    virtual int GetPreferredHeight(VTWndPtr control, int width);
    /// May be `kNoPreference`.
    virtual int GetPreferredWidth(VTWndPtr control);
    /// Moves the control and shows it. `withLabels` shares `rect` between it and its attached labels.
    virtual void PlaceControl(VTWndPtr control, const RECT& rect, bool withLabels);
    /// Leaves in `layout` what remains for the control itself.
    virtual bool PlaceAttachedLabels(VTWndPtr /*control*/, CLayoutHelper& /*layout*/) { return false; }
    /// Adds the frame to `size`, and with `addMargins` the layout's margins; answers a copy.
    virtual SIZE GetWindowSizeForClient(SIZE& size, bool addMargins, bool scaled);
    virtual bool CanLayout() const { return true; }

    int GetPositionCount() const override { return m_positionCount; }
    int GetLayoutCount() const override { return m_layoutCount; }
    bool IsLayoutInvalid() const override { return m_layoutPending; }
    void InvalidateLayout() override { m_layoutPending = true; }
    SIZE GetIdealSize(const VTSizeRequest&) const override { return m_idealSize; }

    /// Runs a layout pass over `area`, or over the client area. The first pass waits for an area that is not empty.
    void Relayout(const RECT* area = nullptr);

    // Each of these gives a control its preferred extent at one edge of what remains, and uses that and `spacing` up.
    // A control without a preferred width takes all there is.

    void LayoutLeft(VTWndPtr control, CLayoutHelper& layout, int spacing = kDefaultSpacing,
                    VerticalMode mode = VerticalMode::Fill);
    void LayoutRight(VTWndPtr control, CLayoutHelper& layout, int spacing = kDefaultSpacing);
    /// A control that wants no height gets an empty rectangle, and no gap.
    void LayoutTop(VTWndPtr control, CLayoutHelper& layout, int spacing = kDefaultSpacing);

    /// Gives a control all that remains, without using it up.
    void LayoutCentre(VTWndPtr control, CLayoutHelper& layout);

    /// Makes `layout` a column of that width, and the window's ideal width enough to hold it.
    void InitFixedSizeLayout(VTControlsWndFixedSizeLayout& layout, int clientWidth);

protected:
    ~VTLayoutWnd() = default;

    SIZE m_idealSize = kNoSize;
    /// Raised by every `SetWindowPos`.
    int m_positionCount = 0;
    /// While this is off, `PlaceControl` moves nothing.
    bool m_placeChildren = true;
    /// Makes `SetWindowPos` lay the window out even when its size stays.
    bool m_relayoutOnMove = false;

private:
    friend VTControlsWndFixedSizeLayout;

    int m_layoutCount = 0;
    bool m_layoutPending = false;
};

/// A column without a lower end. When it goes out of scope, its window's ideal height grows by what was placed in it.
class VTControlsWndFixedSizeLayout : public CLayoutHelper {
public:
    VTControlsWndFixedSizeLayout() = default;
    VTControlsWndFixedSizeLayout(const VTControlsWndFixedSizeLayout&) = delete;
    VTControlsWndFixedSizeLayout& operator=(const VTControlsWndFixedSizeLayout&) = delete;
    ~VTControlsWndFixedSizeLayout() override;

private:
    friend VTLayoutWnd;

    VTTypedWndPtr<VTLayoutWnd> m_window;
};
