#include "toolkit/tooltips/CTooltipGetInfoThread.h"

#include "toolkit/tooltips/VTTooltipWnd.h"

CTooltipGetInfoThread::CTooltipGetInfoThread(VTTooltipWnd& owner, const CWindowFacts& window)
    : m_owner(owner), m_window(window) {
    SetFlushOnStop(false);
}

CTooltipGetInfoThread::~CTooltipGetInfoThread() {
    Stop(kDefaultTimeout);
    m_surface.Reset();
}

bool CTooltipGetInfoThread::Run() {
    ITooltipGetInfo* source = m_owner.m_source;
    if (!source) return true;
    const TooltipContentKey key = m_owner.m_key;
    source->Fetch(key, &m_owner.m_fetchedText, &m_owner.m_fetchedImage);
    const bool ok = m_owner.LayoutAndRenderFor(m_surface, m_window, /*onWindowThread=*/false);
    PostMainThreadMessage(ok);
    return true;
}

bool CTooltipGetInfoThread::OnMainThreadMessage(int code, intptr_t param, intptr_t) {
    if (IsStopRequested() || code != kPostedMessage) return false;
    m_owner.OnFetched(*this, param != 0);
    return true;
}
