#include "toolkit/core/CGDIBuffer.h"

#include "foundation/contracts/IVTProductInfo.h"
#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/WndServices.h"

bool CGDIBuffer::Prepare(int width, int height, HDC compatible) {
    constexpr int kIsBuffer = 1;
    if (!m_canvas) {
        m_canvas = CreateCanvas();
        if (!m_canvas) return false;
        m_canvas->SetBufferFlag(kIsBuffer);
    }
    if (!m_canvas->Create(width, height, compatible)) m_canvas.reset();
    return m_canvas != nullptr;
}

void CGDIBuffer::Release() {
    m_canvas.reset();
    m_savedDCs.RemoveAll();
}

bool CGDIBuffer::SaveDC() {
    if (!HasDC()) return false;
    m_savedDCs.Add(::SaveDC(m_canvas->GetDC()));
    return true;
}

bool CGDIBuffer::RestoreSavedDC() {
    if (!HasDC()) return false;
    if (m_savedDCs.IsEmpty()) return true;
    const int last = m_savedDCs.GetCount() - 1;
    const int saved = m_savedDCs[last];
    m_savedDCs.RemoveAt(last);
    RestoreDC(m_canvas->GetDC(), saved);
    return true;
}

bool CGDIBuffer::DrawDialogBackground(const RECT& area) {
    if (!m_canvas) return true;
    if (IVTSkinElement* element = FindSkinElement(kSkinFrameSection, kSkinDialogBack, /*useDefault=*/true)) {
        element->Render(m_canvas.get(), area, 0);
    } else {
        m_canvas->FillRect(area, GetThemeColour(kThemeDialogBackground), kOpaque);
    }
    return true;
}
