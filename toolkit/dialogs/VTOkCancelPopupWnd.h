#pragma once

#include "foundation/Win32.h"

#include "foundation/containers/VTMap.h"
#include "toolkit/dialogs/VTPopupWnd.h"

class VTButton;
class VTPopupBottomButtonsWnd;
class VTStatic;

/// A pop-up with a bar of standard buttons along its bottom edge and an etched line above it. OK closes it with
/// `kResultOK`, Cancel, Esc and the close box with `kResultCancel`.
///
/// From right to left the bar holds Help, Cancel, OK and Apply, and Left stands alone at its left end; which of them
/// exist the `Has...` operations say, by default OK and Cancel. What the bar leaves is the content area.
class VTOkCancelPopupWnd : public VTPopupWnd {
public:
    VT_WINDOW_KIND(VTOkCancelPopupWnd, VTPopupWnd)
    VT_WINDOW_DELETE(VTOkCancelPopupWnd)

    // The buttons' ids, by which the caption map knows them.
    static constexpr int kIdOK = IDOK;
    static constexpr int kIdCancel = IDCANCEL;
    static constexpr int kIdApply = 101;
    static constexpr int kIdHelp = IDHELP;
    static constexpr int kIdLeft = 100;

    static constexpr int kResultCancel = 2;

    // Private messages, each answered with 1.
    /// Closes as OK does.
    static constexpr UINT kMsgOK = 34971;
    /// Closes as Cancel does.
    static constexpr UINT kMsgCancel = 34972;

    // Added to the table

    /// Places the standard buttons in `bar`, each over its full height, from its right edge leftwards. `common` is
    /// the largest ideal size of OK, Cancel and Help.
    virtual void LayoutBottomButtons(CLayoutHelper& bar, const SIZE& common);
    /// Called before a bar of the subclass's own is placed.
    virtual void PrepareBottomBarWindow() {}
    /// Called after the standard buttons, with what of the bar is left.
    virtual void LayoutExtraButtons(CLayoutHelper& /*bar*/, const SIZE& /*common*/) {}
    virtual bool HasOK() const { return !m_noOK; }
    virtual bool HasCancel() const { return !m_doneMode; }
    virtual bool HasApply() const { return false; }
    virtual bool HasHelp() const { return false; }
    virtual bool HasLeft() const { return false; }
    virtual bool HasSeparator() const { return true; }
    virtual void OnApply() {}
    virtual void OnHelp() {}
    virtual void OnLeft() {}
    // What a click on each button does.
    virtual void OnOKButton() { OnOK(); }
    virtual void OnCancelButton() { OnCancel(); }
    virtual void OnApplyButton() { OnApply(); }
    virtual void OnHelpButton() { OnHelp(); }
    virtual void OnLeftButton() { OnLeft(); }

    // The window interface

    /// Makes the bar and the line, and gives OK the focus.
    void Initialize() override;
    /// Leaves the content area in `layout`.
    void OnLayout(CLayoutHelper& layout) override;
    /// Adds the bar and the line to the frame.
    SIZE GetWindowSizeForClient(SIZE& size, bool addMargins, bool scaled) override;
    /// In Done mode closing is OK, else Cancel.
    LRESULT OnClose() override;
    void OnCancel() override { CloseWithResult(kResultCancel); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// Null for a button that the pop-up does not have, and before `Initialize`.
    VTButton* GetButton(int id) const;

private:
    struct BottomButton;

    static const BottomButton kBottomButtons[];

    void SetCaptions();
    /// Cuts a rectangle `width` wide off the right of `bar`, all of it for a negative width, and places `button` there.
    void PlaceAtRight(const VTTypedWndPtr<VTButton>& button, CLayoutHelper& bar, int width);

    // Destroyed from the bottom up: the caption map first, then the window pointers from the last back to the
    // separator.

    VTTypedWndPtr<VTStatic> m_separator;
    VTTypedWndPtr<VTButton> m_ok;
    VTTypedWndPtr<VTButton> m_cancel;
    VTTypedWndPtr<VTButton> m_apply;
    VTTypedWndPtr<VTButton> m_help;
    VTTypedWndPtr<VTButton> m_left;

protected:
    /// When set, it takes the place of the standard buttons in the bar.
    VTTypedWndPtr<VTPopupBottomButtonsWnd> m_customBar;
    /// A window of the subclass's own; this class neither sets it nor looks at it.
    VTWndPtr m_extraWindow;
    /// Captions by button id. They replace the default ones as they stand, untranslated.
    VTMap<int, int, VTString, const VTString&> m_captions;
    /// OK reads "Done", there is no Cancel, and closing counts as OK.
    bool m_doneMode = false;
    bool m_noOK = false;
};

/// An OK/Cancel pop-up whose content is a column of fixed width, filled once by `CreateControls`. Its ideal height is
/// that of the frame, the bar and what the controls use.
class VTFixedSizeOkCancelPopupWnd : public VTOkCancelPopupWnd {
public:
    /// The content's width in design lengths.
    static constexpr int kDefaultFixedWidth = 400;

    /// Abstract again, so that every class of dialog gives its own (`VT_WINDOW_DELETE`).
    void* DeleteSelf(unsigned flags) override = 0;

    // Added to the table

    /// Adds the controls, top to bottom, with the layout's operations of this window such as `LayoutTop`.
    virtual void CreateControls(VTControlsWndFixedSizeLayout& layout) = 0;
    /// In logical units.
    virtual int GetFixedWidth() const;

    void Initialize() override;
};
