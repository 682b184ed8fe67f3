#include "toolkit/windows/VTDrawWnd.h"

#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/windows/ScopedDrawMode.h"
#include "toolkit/windows/VTWndBackground.h"
#include "toolkit/windows/WndMessages.h"

// Painting through the off-screen buffer, its release, fades, backgrounds, paint requests and the font.

namespace {

/// Frees the buffers once the window has not been painted for a while.
constexpr TimerId kReleaseTimer{5002};
constexpr UINT kReleaseDelayMs = 2500;

}  // namespace

// Painting

void VTDrawWnd::OnPaint(HDC dc, const RECT& area) {
    if (GetState() != WndState::Created) return;
    const VTWndDeleteProbe probe(this);
    UpdateState(GetCursorPoint(this));
    if (!probe.IsUsable()) return;
    ValidateRect(GetHWND(), &area);
    RECT logical = area;
    DpiScaler().RectToLogical(logical, DpiSpace::Client);
    PaintBuffered(dc, &logical);
}

bool VTDrawWnd::PaintBuffered(HDC dc, const RECT* area) {
    return PaintIntoBuffer(dc, area) != nullptr;
}

std::shared_ptr<CGDIBuffer> VTDrawWnd::PaintIntoBuffer(HDC dc, const RECT* area) {
    const RECT client = GetClientRect();
    const POINT cursor = GetCursorPoint(this);
    GetGDIBuffer();
    // Our own reference, which keeps the buffer whole even when `OnDraw` releases the window's.
    std::shared_ptr<CGDIBuffer> buffer = m_buffer;
    if (!buffer->Prepare(Width(client), Height(client), dc)) return nullptr;
    IVTCanvas& canvas = *buffer->GetCanvas();
    buffer->SaveDC();
    const RECT painted = area && !IsEmpty(*area) ? *area : client;
    canvas.SetClipRect(painted);

    const VTWndDeleteProbe probe(this);
    const bool drawn = OnDraw(*buffer, client, cursor);
    if (probe.IsDeleted()) return nullptr;
    if (drawn) {
        if (m_animator) m_animator->DrawFades(*buffer);
        if (dc) canvas.BlitToDC(dc, painted, painted, /*painting=*/true);
    }
    buffer->RestoreSavedDC();
    canvas.SetClipRect({});
    SetTimer(kReleaseTimer, kReleaseDelayMs);
    return buffer;
}

CGDIBuffer& VTDrawWnd::GetGDIBuffer() {
    if (!m_buffer) m_buffer = std::make_shared<CGDIBuffer>();
    return *m_buffer;
}

VAnimationHelper& VTDrawWnd::GetAnimationHelper() {
    if (!m_animator) m_animator = std::make_unique<VAnimationHelper>(this);
    return *m_animator;
}

void VTDrawWnd::ReleaseBuffers() {
    m_buffer.reset();
    m_cachedBackground.reset();
}

void VTDrawWnd::Uninitialize() {
    ReleaseBuffers();
    // The fades end with the window, whose timer drove them: one made again must not show the old pictures.
    m_animator.reset();
    VTSystemWnd::Uninitialize();
}

bool VTDrawWnd::OnTimer(TimerId id) {
    if (m_animator && m_animator->OnFadeTimer(id)) return true;
    if (id == kReleaseTimer) {
        KillTimer(kReleaseTimer);
        ReleaseBuffers();
        return true;
    }
    return VTSystemWnd::OnTimer(id);
}

// Fades

bool VTDrawWnd::AnimateRedraw(int milliseconds, RECT* area) {
    RECT faded = area && !IsEmpty(*area) ? *area : GetClientRect();
    if (area) *area = faded;
    const VTWndDeleteProbe probe(this);
    const std::shared_ptr<CGDIBuffer> buffer = PaintIntoBuffer(nullptr, &faded);
    if (probe.IsDeleted()) return false;
    if (buffer) GetAnimationHelper().StartFade(*buffer, faded, milliseconds);
    return true;
}

// Backgrounds

bool VTDrawWnd::DrawBackground(CGDIBuffer& buffer, const RECT& area, const POINT&) {
    IVTCanvas* canvas = buffer.GetCanvas();
    if (!canvas) return false;
    if (IVTSkinElement* element = FindSkinElement(kSkinFrameSection, kSkinDialogBack, /*useDefault=*/true)) {
        const SIZE size = SizeOf(area);
        if (!m_cachedBackground || !(m_cachedBackground->GetSize() == size)) {
            VTOwned<IVTCanvas> rendered = CreateCanvas();
            if (rendered && rendered->Create(size.cx, size.cy)) {
                element->Render(rendered.get(), rendered->GetRect(), 0);
                rendered->SetDrawMode(CanvasDrawMode::Copy);
                m_cachedBackground = std::move(rendered);
            }
        }
        if (m_cachedBackground && m_cachedBackground->GetSize() == size) {
            return m_cachedBackground->DrawOnto(canvas, area);
        }
    }
    return canvas->FillRect(area, GetThemeColour(kThemeDialogBackground), kOpaque);
}

bool VTDrawWnd::DrawParentBackground(CGDIBuffer& buffer, const RECT& area, bool fallback) {
    const VTWndDeleteProbe probe(this);
    const bool painted = DrawAncestors(this, buffer, area);
    if (!painted && fallback && !probe.IsDeleted()) DrawBackground(buffer, area, GetCursorPoint(this));
    return painted;
}

bool VTDrawWnd::DrawSkinElement(CGDIBuffer& buffer, const RECT& area, const wchar_t* section, const wchar_t* name,
                                int frame) {
    IVTSkin* skin = CurrentSkin();
    IVTSkinElement* element = skin ? skin->GetElement(section, name, /*useDefault=*/false) : nullptr;
    if (!element || !element->IsValid() || !buffer.GetCanvas()) return DrawParentBackground(buffer, area, true);
    if (element->HasTransparency()) {
        const VTWndDeleteProbe probe(this);
        DrawParentBackground(buffer, area, /*fallback=*/true);
        if (probe.IsDeleted()) return false;
    }
    return element->Render(buffer.GetCanvas(), area, frame);
}

// Messages and the font

LRESULT VTDrawWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kMsgPaintRequest:
        case kMsgPaintRequestAlias:
            return wParam && AnswerPaintRequest(*reinterpret_cast<const VTPaintRequest*>(wParam));
        case WM_ENABLE: Repaint(); break;
    }
    return VTSystemWnd::HandleMessage(message, wParam, lParam);
}

bool VTDrawWnd::AnswerPaintRequest(const VTPaintRequest& request) {
    const std::shared_ptr<CGDIBuffer> buffer = PaintIntoBuffer(nullptr, &request.area);
    if (!buffer) return false;
    IVTCanvas& picture = *buffer->GetCanvas();
    const RECT destination = MakeRect(request.destination, SizeOf(request.area));
    if (request.canvas) {
        const ScopedDrawMode copy(picture, CanvasDrawMode::Copy);
        picture.CopyTo(request.canvas, destination, TopLeft(request.area));
    } else {
        picture.BlitToDC(request.dc, destination, request.area, /*painting=*/false);
    }
    return true;
}

void VTDrawWnd::SetFont(IVTFont* font, bool redraw) {
    m_font = font;
    const VTWndDeleteProbe probe(this);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetHandle() : nullptr), redraw);
    if (redraw && probe.IsUsable()) Repaint();
}
