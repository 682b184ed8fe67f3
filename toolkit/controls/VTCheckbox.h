#pragma once

#include "foundation/Win32.h"

#include "toolkit/controls/VTButtonBase.h"

/// A box that is ticked or not, or shows both faintly while it is undecided, with its text to the right.
///
/// It takes clicks only on what it showed at its last paint, and so none before its first.
class VTCheckbox : public VTButtonBase {
public:
    VT_WINDOW_KIND(VTCheckbox, VTButtonBase)
    VT_WINDOW_DELETE(VTCheckbox)

    static constexpr int kUnchecked = 0;
    static constexpr int kChecked = 1;
    static constexpr int kIndeterminate = 2;

    int GetCheck() const { return m_value; }
    /// A change is told to the owner as `Activated`.
    void SetCheck(int value);

    bool OnDraw(CGDIBuffer& target, const RECT& area, const POINT& cursor) override;
    SIZE GetIdealSize(const VTSizeRequest& request) const override;
    bool HitTest(const POINT& point, InputKind kind) const override;
    /// Ticks a box that is not ticked, and clears one that is.
    void Activate() override;

private:
    /// Repaints unless the owner's callback has deleted the check box.
    void Report();

    int m_value = kUnchecked;
    RECT m_hitRect{};
};
