#pragma once

#include "foundation/Win32.h"

#include "foundation/containers/VTArray.h"
#include "foundation/contracts/IVTCanvas.h"

/// The off-screen buffer into which a window and its controls paint.
class CGDIBuffer {
public:
    virtual ~CGDIBuffer() = default;

    /// Gives the canvas this size, making it on first use. False when there is no canvas afterwards.
    bool Prepare(int width, int height, HDC compatible);
    void Release();

    /// Null until `Prepare` has succeeded, and so never inside `OnDraw`.
    IVTCanvas* GetCanvas() const { return m_canvas.get(); }
    /// There is a canvas, and it can be drawn on.
    bool HasDC() const { return m_canvas && m_canvas->HasDC(); }

    /// Saves and restores nest. Both answer false only without a DC.
    bool SaveDC();
    bool RestoreSavedDC();

    /// The skin's dialog background, or else the theme's plain colour.
    bool DrawDialogBackground(const RECT& area);

private:
    VTOwned<IVTCanvas> m_canvas;
    VTNumberArray<int> m_savedDCs;
};
