#include "toolkit/windows/VAnimationHelper.h"

#include <algorithm>
#include <cmath>

#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/VTWnd.h"
#include "toolkit/windows/ScopedDrawMode.h"

namespace {

constexpr UINT kFadeFrameMs = 30;

}  // namespace

int GetFadeAlpha(std::chrono::milliseconds elapsed, std::chrono::milliseconds duration) {
    const float share =
        static_cast<float>(elapsed.count()) / static_cast<float>(std::max<int64_t>(duration.count(), 1));
    const float progress = std::clamp(std::sqrt(std::max(share, 0.0f)), 0.0f, 1.0f);
    return static_cast<int>(kOpaque - progress * kOpaque);
}

std::chrono::milliseconds VAnimationHelper::VAnimationHelperInfo::Elapsed() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(sinceStart.GetElapsed()));
}

VAnimationHelper::~VAnimationHelper() {
    if (m_window.Exists()) m_window->KillTimer(kFadeTimer);
}

bool VAnimationHelper::StartFade(const CGDIBuffer& buffer, const RECT& rect, int milliseconds) {
    return buffer.HasDC() && StartFade(*buffer.GetCanvas(), rect, milliseconds);
}

bool VAnimationHelper::StartFade(IVTCanvas& picture, const RECT& rect, int milliseconds) {
    if (!m_window.Exists() || milliseconds <= 0 || IsEmpty(rect) || !picture.HasDC()) return false;
    VTOwned<IVTCanvas> snapshot = CreateCanvas();
    if (!snapshot || !snapshot->Create(Width(rect), Height(rect))) return false;
    {
        const ScopedDrawMode copy(picture, CanvasDrawMode::Copy);
        picture.CopyTo(snapshot.get(), snapshot->GetRect(), TopLeft(rect));
    }
    VAnimationHelperInfo& fade = FindOrAddFade(rect);
    fade.snapshot = std::move(snapshot);
    fade.duration = std::chrono::milliseconds(milliseconds);
    fade.sinceStart.Reset();
    m_window->SetTimer(kFadeTimer, kFadeFrameMs);
    return true;
}

VAnimationHelper::VAnimationHelperInfo& VAnimationHelper::FindOrAddFade(const RECT& rect) {
    for (VAnimationHelperInfo* fade : m_fades) {
        if (fade->rect == rect) return *fade;
    }
    auto fade = std::make_unique<VAnimationHelperInfo>();
    fade->rect = rect;
    return *m_fades[m_fades.Add(std::move(fade))];
}

void VAnimationHelper::DrawFades(const CGDIBuffer& buffer) const {
    IVTCanvas* canvas = buffer.GetCanvas();
    if (!canvas) return;
    const RECT bounds = canvas->GetRect();
    for (VAnimationHelperInfo* fade : m_fades) {
        if (!fade->snapshot || IsEmpty(Intersection(fade->rect, bounds))) continue;
        IVTCanvas& snapshot = *fade->snapshot;
        const ScopedDrawMode mode(snapshot, CanvasDrawMode::Fade);
        snapshot.SetAlpha(GetFadeAlpha(fade->Elapsed(), fade->duration));
        snapshot.DrawOnto(canvas, fade->rect);
    }
}

bool VAnimationHelper::OnFadeTimer(TimerId id) {
    if (id != kFadeTimer) return false;
    for (int index = m_fades.GetCount() - 1; index >= 0; --index) {
        VAnimationHelperInfo* fade = m_fades[index];
        if (m_window) m_window->Invalidate(/*updateNow=*/false, &fade->rect, /*withChildren=*/false);
        if (fade->Elapsed() >= fade->duration) m_fades.RemoveAt(index);
    }
    if (m_fades.IsEmpty() && m_window.Exists()) m_window->KillTimer(kFadeTimer);
    return true;
}
