#pragma once

#include "foundation/Win32.h"

#include "foundation/contracts/IVTSkin.h"
#include "toolkit/controls/VTButtonBase.h"

/// A push button, drawn from a skin image with a frame for each look. Every click of a quick sequence activates it.
///
/// An image with a frame beyond those of the looks has a hit mask there: the mouse hits only where it is opaque.
class VTButton : public VTButtonBase {
public:
    VT_WINDOW_KIND(VTButton, VTButtonBase)
    VT_WINDOW_DELETE(VTButton)

    VTButton();

    /// Without it, a button may be smaller than the least size of a button.
    void SetMinimumSize(bool on) { m_minimumSize = on; }
    /// Empty texts stand for the skin's "Frame" and "Button".
    void SetSkinImage(const VTString& section, const VTString& name) {
        m_skinSection = section;
        m_skinImage = name;
    }
    /// Off, the image is drawn at its own size in the middle of the button.
    void SetStretch(bool on) { m_stretch = on; }

    bool OnDraw(CGDIBuffer& target, const RECT& area, const POINT& cursor) override;
    SIZE GetIdealSize(const VTSizeRequest& request) const override;
    bool HitTest(const POINT& point, InputKind kind) const override;
    void OnRepeat() override { FireCallback(CallbackCode::Repeated); }

private:
    const wchar_t* GetSkinSection() const;
    const wchar_t* GetSkinImage() const;
    /// Null when the skin lacks it. With `customOnly`, also for the default image.
    IVTSkinElement* GetSkinElement(bool customOnly) const;
    bool IsMaskedOut(IVTSkinElement& element, const POINT& point) const;

    bool m_minimumSize = true;
    VTString m_skinSection;
    VTString m_skinImage;
    bool m_stretch = true;
};
