#pragma once

#include "foundation/Win32.h"

#include <chrono>

#include "foundation/containers/VTArray.h"
#include "foundation/contracts/IVTCanvas.h"
#include "foundation/system/VTTimer.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/VTWndPtr.h"
#include "toolkit/core/WndTypes.h"

/// The running cross-fades of one window: in each, an old picture of a rectangle fades out over what is painted there.
class VAnimationHelper {
public:
    static constexpr TimerId kFadeTimer{5001};

    explicit VAnimationHelper(VTWnd* window) : m_window(window) {}
    VAnimationHelper(const VAnimationHelper&) = delete;
    VAnimationHelper& operator=(const VAnimationHelper&) = delete;
    ~VAnimationHelper();

    bool HasWindow() const { return m_window.Exists(); }
    int GetFadeCount() const { return m_fades.GetCount(); }

    /// Takes a copy of what `picture` shows in `rect` and fades from it, in place of a fade of the same rectangle.
    bool StartFade(IVTCanvas& picture, const RECT& rect, int milliseconds);
    bool StartFade(const CGDIBuffer& buffer, const RECT& rect, int milliseconds);
    /// Lays what is left of the old pictures over a freshly painted buffer.
    void DrawFades(const CGDIBuffer& buffer) const;
    /// Answers whether the timer is this animator's.
    bool OnFadeTimer(TimerId id);

private:
    struct VAnimationHelperInfo {
        std::chrono::milliseconds Elapsed();

        RECT rect{};
        VTOwned<IVTCanvas> snapshot;
        VTTimer sinceStart;
        std::chrono::milliseconds duration{};
    };

    VAnimationHelperInfo& FindOrAddFade(const RECT& rect);

    VTWndPtr m_window;
    VTOwnedPtrArray<VAnimationHelperInfo> m_fades;
};

/// The alpha of a fade's old picture. It falls along a square root: to a half after a quarter of the time.
int GetFadeAlpha(std::chrono::milliseconds elapsed, std::chrono::milliseconds duration);
