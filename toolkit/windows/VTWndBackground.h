#pragma once

#include "foundation/Win32.h"

#include "foundation/contracts/IVTCanvas.h"
#include "foundation/text/VTString.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/VTWndPtr.h"

enum class BackgroundKind {
    None = 0,
    Colour = 1,
    Drawable = 2,
    SkinElement = 3,
    Dialog = 4,
    /// What the window's ancestors paint under it, or else the dialog background.
    Transparent = 5,
};

/// Describes what a window paints behind its content.
struct VTWndBackground {
    /// Back to `None`; only the colour stays.
    void Clear();
    /// `clip` is cut to `area`, and an empty one becomes all of it; only a plain colour keeps within it. False when
    /// what is to be drawn is missing.
    bool Draw(VTWndPtr window, CGDIBuffer& buffer, const RECT& area, RECT& clip) const;

    BackgroundKind kind = BackgroundKind::None;
    COLORREF colour = 0;
    VTString skinSection;
    VTString skinName;
    int skinFrame = 0;
    VTOwned<IVTCanvas> drawable;
};

/// Has the nearest ancestor of a child window that can do so paint what lies under `area`. False when none has.
bool DrawAncestors(const VTWndPtr& window, CGDIBuffer& buffer, const RECT& area);
