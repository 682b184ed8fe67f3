/*
 * Runs a slow source off the main thread: the worker fills the tooltip's fetched text and image,
 * lays them out and paints them, then posts the outcome for the tooltip to show.
 */
#include "toolkit/tooltips/CTooltipGetInfoThread.h"

#include "toolkit/tooltips/VTTooltipWnd.h"

CTooltipGetInfoThread::CTooltipGetInfoThread(VTTooltipWnd& owner, const CFetch& fetch)
    : m_owner(owner), m_fetch(fetch) {
    SetFlushOnStop(false);
}

CTooltipGetInfoThread::~CTooltipGetInfoThread() {
    // Comes first, while the members that Run uses still exist.
    Stop(kDefaultTimeout);
    m_surface.Reset();
}

bool CTooltipGetInfoThread::Run() {
    m_fetch.source->Fetch(m_fetch.key, &m_owner.m_fetchedText, &m_owner.m_fetchedImage);
    const bool ok = m_owner.LayoutAndRenderFor(m_surface, m_fetch, /*onWindowThread=*/false);
    PostMainThreadMessage(ok);
    return true;
}

bool CTooltipGetInfoThread::OnMainThreadMessage(int code, intptr_t param, intptr_t) {
    if (IsStopRequested() || code != kPostedMessage) return false;
    m_owner.OnFetched(*this, param != 0);
    return true;
}
