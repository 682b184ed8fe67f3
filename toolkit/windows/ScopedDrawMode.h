#pragma once

#include "foundation/contracts/IVTCanvas.h"

/// Keeps a canvas in a draw mode for the length of a scope.
class ScopedDrawMode {
public:
    ScopedDrawMode(IVTCanvas& canvas, CanvasDrawMode mode) : m_canvas(canvas), m_previous(canvas.GetDrawMode()) {
        m_canvas.SetDrawMode(mode);
    }
    ScopedDrawMode(const ScopedDrawMode&) = delete;
    ScopedDrawMode& operator=(const ScopedDrawMode&) = delete;
    ~ScopedDrawMode() { m_canvas.SetDrawMode(m_previous); }

private:
    IVTCanvas& m_canvas;
    CanvasDrawMode m_previous;
};
