#pragma once

class VTWnd;

/// Is told when a window that it has been added to is deleted.
class IVTWndDeleteProbe {
public:
    /// Called from the window's destructor: `window` is only an address by then, and the probe is off its list.
    virtual void OnWndDeleted(VTWnd* window) = 0;
    virtual ~IVTWndDeleteProbe() = default;
};

/// Guards calls that may delete or destroy the window they are made on: handlers, callbacks, default processing.
///
///     const VTWndDeleteProbe probe(this);
///     OnMouseLeave();
///     if (!probe.IsUsable()) return;
class VTWndDeleteProbe final : public IVTWndDeleteProbe {
public:
    explicit VTWndDeleteProbe(VTWnd* window);
    VTWndDeleteProbe(const VTWndDeleteProbe&) = delete;
    VTWndDeleteProbe& operator=(const VTWndDeleteProbe&) = delete;
    ~VTWndDeleteProbe() override;

    /// The object is gone, and none of its members may be touched.
    bool IsDeleted() const { return m_deleted; }
    /// The object is there, and still a window.
    bool IsUsable() const;

    void OnWndDeleted(VTWnd*) override { m_deleted = true; }

private:
    VTWnd* m_window;
    /// Mutable, because the window sets it in a probe that its holder has declared const.
    mutable bool m_deleted = false;
};
