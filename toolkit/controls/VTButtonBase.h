#pragma once

#include "foundation/Win32.h"

#include "foundation/system/VTTimer.h"
#include "toolkit/controls/VTControlWnd.h"

/// How a button looks at the moment, and the frame of its skin image for that look.
enum class VisualState { Normal = 0, Over = 1, Pressed = 2, Disabled = 3 };

/// A control that the user presses: it has a text, a look that follows the mouse, the focus and its enabled flag,
/// and it is activated by a click, Space or Enter. Held down, it can repeat.
///
/// It tells its owner through callbacks: `Activated`, `Repeated`, `HoverActivated`, `DoubleClicked`, `RightButtonUp`
/// and `MiddleButtonUp`. Any of them may delete the control.
class VTButtonBase : public VTControlWnd {
public:
    VT_WINDOW_KIND(VTButtonBase, VTControlWnd)
    VT_WINDOW_DELETE(VTButtonBase)

    /// Timer of the auto-repeat.
    static constexpr TimerId kRepeatTimer{5005};

    using VTControlWnd::Create;

    /// With the image module's default font, and in the Tab order.
    bool Create(VTWndPtr parent, const VTString& text);

    // Added to the table

    /// Whether the cursor over the control is a hand.
    virtual bool IsLinkCursor() const { return false; }
    /// A control that is not only shows its text: it takes neither the focus nor clicks.
    virtual bool IsInteractive() const { return true; }
    virtual bool SpaceActivates() const { return true; }
    virtual void Activate();
    /// One step of the auto-repeat.
    virtual void OnRepeat() {}
    /// The skin's text colour of a colour section for a look; `CLR_INVALID` without a skin.
    virtual COLORREF GetTextColor(VisualState state, const wchar_t* section) const;

    // What the owner may change

    /// Repeats while the left button is held: first after `firstDelayMs`, then every `intervalMs`. A first delay
    /// that is not positive turns it off, and an interval below 1 repeats only once.
    void SetRepeatTimes(int firstDelayMs, int intervalMs) {
        m_firstRepeatDelayMs = firstDelayMs;
        m_repeatIntervalMs = intervalMs;
    }
    void SetShowPressed(bool on) { m_showPressed = on; }
    void SetShowOver(bool on) { m_showOver = on; }
    /// Takes part in the host's hover activation, as an item of a menu bar does, instead of activating at once.
    void SetHoverItemMode(bool on) { m_hoverItemMode = on; }
    VisualState GetVisualState() const { return m_visualState; }
    /// How many repeat steps the running press has fired.
    int GetRepeatCount() const { return m_repeatCount; }

    // The window interface

    VTString GetText() const override { return m_text; }
    void SetText(const VTString& text) override;
    bool CanTakeFocus() const override { return VTControlWnd::CanTakeFocus() && IsInteractive(); }
    bool WantsKey(UINT key) const override;
    bool IsMultiClick(const POINT& point, MouseButton button, bool checkTime) override;
    HoverItem HoverItemAt(const POINT& point) const override;
    bool ActivateHoverItem(HoverItem item) override;

    // Events

    void OnMouseOver(const POINT& point) override;
    void OnMouseEnter(const POINT& point) override;
    void OnMouseLeave() override;
    bool OnSetFocus(VTWndPtr previous) override;
    bool OnKillFocus(VTWndPtr next) override;
    LRESULT OnLButtonDown(const POINT& point) override;
    LRESULT OnLButtonUp(const POINT& point) override;
    bool OnTimer(TimerId id) override;
    void OnLButtonClick(const POINT&) override { Activate(); }
    void OnLButtonDblClk(const POINT& point) override;
    LRESULT OnMButtonUp(const POINT& point) override;
    LRESULT OnRButtonUp(const POINT& point) override;
    LRESULT OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    CursorId GetCursor(const POINT& point) override;
    void UpdateState(const POINT& point) override;

protected:
    /// Draws `text` into `rect` in the skin's text colour of `section` for the current look, every "&&" shown as one
    /// ampersand. Leaves the extent of the text in `rect`.
    void DrawLabel(CGDIBuffer& target, RECT& rect, const VTString& text, const wchar_t* section, bool centred) const;

    VTString m_text;
    VisualState m_visualState = VisualState::Normal;
    bool m_pressed = false;
    VTTimer m_pressTime;
    bool m_showPressed = false;
    bool m_showOver = false;
    int m_firstRepeatDelayMs = -1;
    int m_repeatIntervalMs = -1;
    int m_repeatCount = 0;
    bool m_hoverItemMode = false;

private:
    /// Whether the player leaves the Space key to the controls.
    static bool IsSpaceKeyFree();
    VisualState FindVisualState(const POINT& point) const;
    void RepaintIfInteractive();
};

/// The text of a label as it is shown: every "&&" is one ampersand.
VTString GetLabelText(const VTString& text);
