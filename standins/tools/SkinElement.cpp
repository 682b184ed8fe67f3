#include "standins/tools/SkinElement.h"

namespace {

/// The image module's canvases are top-down DIB sections.
std::span<Pixel> PixelsOf(IVTCanvas& canvas) {
    BITMAP bitmap{};
    GetObjectW(GetCurrentObject(canvas.GetDC(), OBJ_BITMAP), sizeof bitmap, &bitmap);
    return {static_cast<Pixel*>(bitmap.bmBits), static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight};
}

}  // namespace

bool SkinElement::Render(IVTCanvas* target, const RECT& area, int frame) {
    if (!m_image || frame < 0 || frame >= m_description.frames) return false;

    const VTScopedLock lock(m_imageLock);
    if (!m_image->Create(area.right - area.left, area.bottom - area.top)) return false;
    m_description.paint({PixelsOf(*m_image), m_image->GetSize(), m_scaler.GetScale()}, frame);
    return m_image->DrawOnto(target, area);
}

SIZE* SkinElement::GetSize(SIZE* out) {
    *out = {m_scaler.Scale(m_description.designSize.cx), m_scaler.Scale(m_description.designSize.cy)};
    return out;
}
