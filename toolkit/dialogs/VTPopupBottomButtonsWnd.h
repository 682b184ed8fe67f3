#pragma once

#include "foundation/Win32.h"

#include "toolkit/controls/VTControlWnd.h"

/// A bar of a pop-up's own that takes the place of the standard buttons along its bottom edge. It is placed like any
/// control, over the whole strip, having no ideal size, and it hosts and paints the controls that its owner gives it.
class VTPopupBottomButtonsWnd : public VTControlWnd {
public:
    VT_WINDOW_KIND(VTPopupBottomButtonsWnd, VTControlWnd)
    VT_WINDOW_DELETE(VTPopupBottomButtonsWnd)
};
