#pragma once

#include "foundation/Win32.h"

#include "toolkit/windows/VTDrawWnd.h"
#include "toolkit/windows/VTWndBackground.h"

/// A window whose content is a background, with windowless controls on top.
class VTControlsWnd : public VTDrawWnd {
public:
    VT_WINDOW_KIND(VTControlsWnd, VTDrawWnd)
    VT_WINDOW_DELETE(VTControlsWnd)

    VTControlsWnd() { m_background.kind = BackgroundKind::Transparent; }

    bool OnDraw(CGDIBuffer& buffer, const RECT& area, const POINT& cursor) override;

protected:
    VTWndBackground m_background;
};
