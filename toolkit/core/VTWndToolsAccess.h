#pragma once

class VTWnd;
struct VTFocusTarget;

/// What the tools module asks of a window beyond its table: the table's operations take and answer `VTWndPtr`s, and
/// the tools module can neither make nor release one. Every window holds one of these (`VTWnd::GetToolsAccess`).
///
/// Its own table is this module's, so the tools module's calls run our code. It is an object apart from the window,
/// because anything virtual that a class of the window chain declared would move operations of the window table.
class VTWndToolsAccess {
public:
    explicit VTWndToolsAccess(VTWnd& window) : m_window(&window) {}
    VTWndToolsAccess(const VTWndToolsAccess&) = delete;
    VTWndToolsAccess& operator=(const VTWndToolsAccess&) = delete;
    /// Not virtual: it is only ever a member of its window.
    ~VTWndToolsAccess() = default;

    /// `GetParent`, but null for a foreign parent.
    virtual VTWnd* GetParentObject() const;
    /// Calls the window's `OnSetFocus` or `OnKillFocus` with a pointer to `other`.
    virtual void NotifyFocus(bool gained, const VTFocusTarget& other) const;

private:
    VTWnd* m_window;
};
