#include "toolkit/windows/VTControlsWnd.h"

bool VTControlsWnd::OnDraw(CGDIBuffer& buffer, const RECT& area, const POINT& cursor) {
    RECT wholeArea{};
    // The ancestors that paint the background may run handlers of their own.
    const VTWndDeleteProbe probe(this);
    m_background.Draw(this, buffer, area, wholeArea);
    if (probe.IsDeleted()) return false;
    DrawControls(buffer, area, cursor);
    return true;
}
