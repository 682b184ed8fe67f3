#pragma once

#include "foundation/Win32.h"

#include <memory>
#include <vector>

#include "foundation/containers/VTArray.h"
#include "foundation/containers/VTMap.h"
#include "toolkit/core/VTLayoutWnd.h"

class VTButton;
class VTStatic;

/// Where an attached label stands.
enum class LabelKind {
    /// To the left, as wide as the widest label of its column.
    Column = 0,
    /// The same, in a column that starts with it.
    NewColumn = 1,
    Above = 2,
    Left = 3,
    Right = 4,
};

/// A host of windowless controls. It forwards input to them, runs their timers, holds the capture for them, paints
/// them, places their labels and moves the focus among them. Controls are hosts themselves, so all of this nests.
class VTCompositeWnd : public VTLayoutWnd {
public:
    VT_WINDOW_KIND(VTCompositeWnd, VTLayoutWnd)

    /// An entry of the control list. Later entries lie on top of earlier ones.
    struct CControl {
        static constexpr int kNoStamp = -1;

        VTWndPtr control;
        /// The length of the list when it was added, which is its place in the Tab order.
        int order = 0;
        /// The control's position count when the running layout pass began.
        int layoutStamp = kNoStamp;
        bool owned = false;
    };

    // Added to the table

    virtual void DrawControls(CGDIBuffer& buffer, const RECT& area, const POINT& cursor);
    /// The wheel message as it comes from Windows.
    virtual LRESULT OnSystemMouseWheel(short delta, const POINT& point, UINT keys);

    // Life, timers and layout

    /// The first window of the process also loads the skin.
    void Initialize() override;
    /// Destroys and deletes the owned controls, which the destructor does not.
    void Uninitialize() override;
    bool OnTimer(TimerId id) override;
    void UpdateState(const POINT& cursor) override;
    void PrepareLayout() override;
    void OnLayout(CLayoutHelper&) override { ArrangeAttachedLabels(); }
    void FinishLayout() override;
    bool IsLayoutInvalid() const override;

    // Input goes to a control first, and then to the host itself.

    LRESULT OnMouseMove(const POINT& point) override;
    LRESULT OnLButtonDown(const POINT& point) override;
    LRESULT OnLButtonUp(const POINT& point) override;
    LRESULT OnMButtonDown(const POINT& point) override;
    LRESULT OnMButtonUp(const POINT& point) override;
    LRESULT OnRButtonDown(const POINT& point) override;
    LRESULT OnRButtonUp(const POINT& point) override;
    LRESULT OnXButtonDown(const POINT& point, UINT button) override;
    LRESULT OnXButtonUp(const POINT& point, UINT button) override;
    void BeginClick(const POINT& point, MouseButton button) override;
    LRESULT OnMouseWheel(short delta, const POINT& point, UINT keys) override;
    LRESULT OnMouseHWheel(short delta, const POINT& point) override;
    CursorId GetCursor(const POINT& point) override;
    LRESULT OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    LRESULT OnKeyUp(UINT key, UINT repeatCount, UINT flags) override;
    LRESULT OnChar(UINT character, UINT repeatCount, UINT flags) override;
    bool OnContextMenu(VTWndPtr clicked, const POINT& screenPoint) override;
    bool OnImeSetContext(WPARAM wParam, LPARAM lParam) override;
    bool OnImeNotify(WPARAM wParam, LPARAM lParam) override;
    bool OnImeChar(WPARAM wParam, LPARAM lParam) override;
    bool OnImeRequest(WPARAM wParam, LPARAM lParam) override;
    bool OnImeComposition(WPARAM wParam, LPARAM lParam) override;
    bool OnImeStartComposition(WPARAM wParam, LPARAM lParam) override;
    bool OnImeEndComposition(WPARAM wParam, LPARAM lParam) override;

    /// The topmost control that is hit, or null. `useCapture` prefers the one that holds the capture, and `recursive`
    /// looks inside the control that was found.
    VTWnd* ControlFromPoint(const POINT& point, InputKind kind, bool useCapture, bool recursive) const;

    // The control list

    bool IsParentOf(VTWndPtr window) const override;
    bool AddControl(VTWndPtr control, bool owned) override;
    bool MoveControl(VTWndPtr control, VTWnd* newHost) override;
    /// Its index, or -1.
    int FindControl(VTWndPtr control) const;
    /// The control's labels and timers go with it, and so does its capture.
    bool RemoveControlAt(int index, bool destroyOwned);
    bool RemoveControl(VTWndPtr control) { return RemoveControlAt(FindControl(control), /*destroyOwned=*/true); }
    /// A copy of the list, which can be walked while handlers change the real one. Any entry may turn null meanwhile.
    std::vector<VTWndPtr> GetControls() const;
    /// Calls `UpdateParent` of `window` and of the hosts inside it.
    static void UpdateChildParents(VTWndPtr window);

    /// Takes over a control that has been created with this host as its parent.
    template <class Control>
    VTTypedWndPtr<Control> AddOwnedControl(VTOwnedWnd<Control> control) {
        AddControl(control.get(), /*owned=*/true);
        return control.release();
    }

    // The bodies of these two are in toolkit/controls. The host owns what they make.

    VTTypedWndPtr<VTButton> CreateButton(const VTString& text);
    VTTypedWndPtr<VTStatic> CreateSeparator();

    // Capture and timers

    VTWnd* GetCaptureControl() const override { return m_captureControl.Get(); }
    void SetCaptureControl(VTWnd* control) override;
    /// Setting a timer again restarts it at the new period. A new one is not started when all of the host's thousand
    /// control timers are in use.
    void SetControlTimer(VTWnd* control, TimerId id, UINT milliseconds) override;
    bool KillControlTimer(VTWnd* control, TimerId id) override;
    void MoveControlTimers(VTWnd* control, VTWndPtr newHost) override;

    // Attached labels count into their control's preferred size, and are placed whenever it is.

    /// Both are in this host's control list.
    void AttachLabel(VTWndPtr control, VTWndPtr label, LabelKind kind);
    int GetPreferredHeight(VTWndPtr control, int width) override;
    int GetPreferredWidth(VTWndPtr control) override;
    bool PlaceAttachedLabels(VTWndPtr control, CLayoutHelper& layout) override;
    /// Works out the width of every label column.
    void ArrangeAttachedLabels();

    // Tab navigation

    void GetTabOrder(VTPointerArray<CControl>& out) const;
    /// Appends them in Tab order, each nested host just before its own controls.
    void CollectFocusableControls(VTTypedWndPtrArray<VTWnd>& out) const;
    /// One step of the Tab key; answers whether the focus was moved.
    bool MoveFocus(bool backwards);

protected:
    ~VTCompositeWnd() = default;

    bool m_tabNavigation = true;
    /// Hides the controls that a layout pass has not placed.
    bool m_autoHide = false;
    /// Lets a press on a control start a click of the host as well.
    bool m_clicksOverControls = false;

private:
    /// A timer of the host that runs for a control.
    struct CControlTimer {
        VTWndPtr control;
        TimerId hostId{};
        TimerId controlId{};
        UINT milliseconds = 0;
    };

    struct VTControlAttachedLabelInfo {
        static constexpr int kNotArranged = -1;

        VTWndPtr label;
        LabelKind kind = LabelKind::Left;
        int columnWidth = kNotArranged;
    };

    using LabelList = VTOwnedPtrArray<VTControlAttachedLabelInfo>;
    using ButtonHandler = LRESULT (VTWndEvents::*)(const POINT&);
    using KeyHandler = LRESULT (VTWndEvents::*)(UINT, UINT, UINT);
    using ImeHandler = bool (VTWndEvents::*)(WPARAM, LPARAM);

    VTWnd* GetMouseTarget(const POINT& point, InputKind kind) const;
    VTWnd* GetFocusedControl(bool innermost);
    template <class Send>
    bool ForwardMouse(const POINT& point, InputKind kind, Send send);
    bool ForwardButton(const POINT& point, ButtonHandler handler);
    LRESULT ForwardKey(KeyHandler handler, UINT key, UINT repeatCount, UINT flags);
    bool ForwardIme(ImeHandler handler, WPARAM wParam, LPARAM lParam);

    int FindControlTimer(const VTWnd* control, TimerId id) const;
    int FindHostTimer(TimerId hostId) const;
    void KillControlTimerAt(int index);
    void KillTimersOf(const VTWnd* control);

    LabelList* FindLabels(const VTWndPtr& control) const;
    std::vector<VTControlAttachedLabelInfo> GetArrangedLabels(const VTWndPtr& control);
    int GetWidthBeside(const VTControlAttachedLabelInfo& info);
    void PlaceLabel(const VTControlAttachedLabelInfo& info, CLayoutHelper& layout);
    void RemoveLabelsOf(const VTWndPtr& control);

    VTOwnedPtrArray<CControl> m_controls;
    VTWndPtr m_captureControl;
    VTOwnedPtrMap<VTWndPtr, const VTWndPtr&, LabelList> m_attachedLabels;
    VTOwnedPtrArray<CControlTimer> m_controlTimers;
};
