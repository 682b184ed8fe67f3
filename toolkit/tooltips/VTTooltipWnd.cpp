/*
 * Takes a tooltip from a mouse move to a shown window and back. Tracking arms a delay timer around
 * the cursor; when it fires, the content is fetched and shown at once, or a worker is started
 * whose result comes back on the main thread. The box around the cursor, the key of the last fetch
 * and the worker carry the state between these steps. Because time passes between them, ShouldShow
 * is asked again before a picture is shown and at each poll. Hiding clears the box and destroys
 * the window, so the next showing has to be armed anew.
 */
#include "toolkit/tooltips/VTTooltipWnd.h"

#include "foundation/system/VTModuleLoader.h"
#include "foundation/system/VTSettings.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/windows/VTBasicWnd.h"

// Tracking the cursor, fetching, showing and hiding. The layout and the painting are in VTTooltipWndLayout.cpp.

namespace {

/// The tooltip stays while the cursor is this close to where it was armed.
constexpr int kRearmDistance = 60;
constexpr UINT kPollIntervalMs = 100;
constexpr int kFadeInMs = 250;

constexpr DWORD kTooltipExStyle = WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;
constexpr unsigned kShowFlags = kSwpTopmost | SWP_SHOWWINDOW | SWP_NOACTIVATE;

constexpr wchar_t kSettingsSection[] = L"Properties";
constexpr wchar_t kTooltipSetting[] = L"View - Tool Tips";
constexpr int kTooltipsByDefault = 1;
// The values of the setting that turn tooltips off.
constexpr int kTooltipsOff = 0;
constexpr int kTooltipsOffToo = 3;

}  // namespace

VTTooltipWnd::~VTTooltipWnd() {
    // First, while everything that the worker reads is still there.
    m_worker.reset();
    Destroy();
}

void VTTooltipWnd::SetColours(int32_t background, int32_t text, int32_t border, int32_t alpha) {
    m_background = background;
    m_textColour = text;
    m_border = border;
    m_alpha = alpha;
}

// Tracking

void VTTooltipWnd::OnCursorMove() {
    const POINT cursor = GetCursorPoint();
    // Windows can send a mouse move without any motion; letting it through would restart the show
    // delay.
    if (!IsSelfVisible() && cursor == m_lastCursor) return;
    m_lastCursor = cursor;
    Track(/*force=*/false);
}

void VTTooltipWnd::Track(bool force) {
    const POINT cursor = GetCursorPoint();
    TooltipContentKey key = kNoTooltipContent;
    if (m_source) m_source->GetKey(key, cursor);

    if (IsSelfVisible() || m_worker) {
        if (m_rearmOnContentChange && !(key == m_key)) {
            Hide();
        } else if (Contains(m_rearmBox, cursor)) {
            // The window is not hidden first, so the old picture can stay up until the new one is
            // ready.
            if (force || !(key == m_key)) StartFetch();
            return;
        } else {
            // This move only hides. Arming waits for a later one that finds neither a visible
            // tooltip nor a worker.
            Hide();
            return;
        }
    }
    Arm(cursor, key);
}

void VTTooltipWnd::Arm(const POINT& cursor, const TooltipContentKey& key) {
    // An empty rectangle at the cursor grows on all sides: (500, 300) gives 440 to 560 across and
    // 240 to 360 down.
    m_rearmBox = Inflate(MakeRect(cursor, SIZE{}), kRearmDistance, kRearmDistance);
    int delay = m_source ? m_source->GetDelay(key) : 0;
    // The default source answers -1 and so gets the tooltip's own delay. If that is 0 or less too,
    // no timer is set and nothing will show.
    if (delay < 1) delay = m_showDelayMs;
    // Each arming starts the delay again, so it counts from the cursor's last move.
    if (IsWindow()) KillTimer(kShowTimer);
    if (delay > 0 && CreateTooltipWindow()) {
        KillTimer(kDestroyTimer);
        SetTimer(kShowTimer, static_cast<UINT>(delay));
    }
}

bool VTTooltipWnd::ShouldShow() {
    if (!m_source) return false;
    bool show = false;
    const POINT cursor = GetCursorPoint();
    // Hide zeroes the box, so a timer or a worker's result that arrives after it is normally
    // turned down here.
    if (m_target.Exists() && m_target->IsSelfVisible() && Contains(m_rearmBox, cursor)) {
        const VTWndPtr under = VTWndPtr::FromPoint(cursor);
        // This tooltip or another one under the cursor counts as the target; otherwise a tooltip
        // that covers the target would end the showing.
        const bool onTarget = under.Get() == this || VTWndPtr::IsAncestorOf(under, m_target, /*stopAtTopLevel=*/true) ||
                              (under && under->IsWithinKindOf(kTooltipKind, /*ancestors=*/false));
        show = onTarget && (VTWndPtr::IsPointVisible(m_target, cursor) || m_tooltipFlag);
    }
    if (m_obeySetting) {
        const VTSettings settings(kSettingsSection);
        // Without a section the verdict from the cursor stands. A section without the setting
        // gives 1, which leaves tooltips on.
        if (IVTSettingsSection* section = settings.GetSection()) {
            const int setting = section->ReadInt(kTooltipSetting, kTooltipsByDefault);
            if (setting == kTooltipsOff || setting == kTooltipsOffToo) show = false;
        }
    }
    return show;
}

// Fetching and showing

bool VTTooltipWnd::StartFetch() {
    // Its destructor stops the old worker, which writes the same fetched text and image that are
    // emptied below.
    m_worker.reset();
    if (IsWindow()) KillTimer(kShowTimer);
    if (ShouldShow() && m_source) {
        // Asked afresh, since the cursor may have moved inside the box during the delay.
        m_source->GetKey(m_key, GetCursorPoint());
        m_fetchedText.Empty();
        m_fetchedImage.Reset();
        bool needsWorker = false;
        m_source->GetContent(m_key, &m_fetchedText, &m_fetchedImage, &needsWorker);
        if (needsWorker) {
            auto worker = std::make_unique<CTooltipGetInfoThread>(
                *this, CTooltipGetInfoThread::CFetch{m_source, m_key, GetHWND(), IsSelfVisible()});
            // The member is set only after a successful start; a failed worker is deleted here and
            // the code falls through to Hide.
            if (worker->Start(THREAD_PRIORITY_LOWEST, /*restart=*/false, /*noCreate=*/false)) {
                m_worker = std::move(worker);
                return true;
            }
        } else {
            TooltipImageHolder surface;
            const bool shown = LayoutAndRender(surface);
            ShowTooltip(shown, surface.Get());
            if (shown) return true;
        }
    }
    Hide();
    return false;
}

bool VTTooltipWnd::ShowTooltip(bool ok, IVTCanvas* surface) {
    // The picture is taken over before the worker is deleted, because `surface` may belong to it.
    m_surface.Reset(CreateCanvas().release());
    if (surface && m_surface) m_surface->Assign(surface);
    // When this is the worker's own step, `surface` and the worker go here, and neither is used again.
    m_worker.reset();
    if (!ok || !ShouldShow() || !CreateTooltipWindow()) {
        Hide();
        return true;
    }

    if (!IsSelfVisible()) {
        // Must come before SetWindowPos shows the window, or the fade would start from the tooltip
        // itself.
        FadeIn();
    } else {
        StopAnimation();
    }
    // SetWindowPos sends messages whose handlers may delete this object, so the probe is asked
    // before a member is touched again.
    const VTWndDeleteProbe probe(this);
    SetWindowPos(m_tooltipRect, kShowFlags, nullptr);
    if (!probe.IsUsable()) return true;
    SetTimer(kPollTimer, kPollIntervalMs);
    Repaint();
    // A new picture in a tooltip that already shows starts the auto-hide time anew.
    if (IsWindow()) KillTimer(kAutoHideTimer);
    if (m_autoHideMs > 0 && IsWindow()) SetTimer(kAutoHideTimer, static_cast<UINT>(m_autoHideMs));
    return true;
}

void VTTooltipWnd::FadeIn() {
    VAnimationHelper& fades = GetAnimationHelper();
    // Each early return only skips the fade; the caller goes on to show the tooltip.
    if (!fades.HasWindow() || IsEmpty(m_tooltipRect)) return;
    // The fade starts from what the screen shows there now.
    VTOwned<IVTCanvas> before = CreateCanvas();
    if (!before || !before->CreateEx(m_tooltipRect, nullptr, CanvasBackdrop::Plain)) return;
    fades.StartFade(*before, MakeRect(SizeOf(m_tooltipRect)), kFadeInMs);
}

bool VTTooltipWnd::Hide() {
    if (m_worker) m_worker->SetStopRequested(true);
    if (IsSelfVisible()) {
        VTDrawWnd::Hide();
        if (IsWindow()) {
            KillTimer(kAutoHideTimer);
            KillTimer(kShowTimer);
        }
        KillTimer(kPollTimer);
        KillTimer(kDestroyTimer);
    }
    StopAnimation();
    m_surface.Reset();
    m_rearmBox = {};
    // A worker that is still running stays in the member, since deleting it would wait for the
    // source. A later Hide or StartFetch lets it go.
    if (m_worker && !m_worker->IsRunning()) m_worker.reset();
    // The next arming makes a new window.
    Destroy();
    return true;
}

bool VTTooltipWnd::CreateTooltipWindow() {
    if (IsWindow()) return true;
    return Create(kTooltipExStyle, kWindowClass, L"", WS_POPUP, RECT{}, nullptr);
}

void VTTooltipWnd::OnFetched(CTooltipGetInfoThread& worker, bool ok) {
    if (ShouldShow()) {
        ShowTooltip(ok, worker.GetSurface());
    } else {
        Hide();
    }
}

// The window interface

bool VTTooltipWnd::PreTranslateMessage(MSG& message) {
    // The tooltip only watches: the answer is false for the moves that it acts on too.
    if (message.message == WM_MOUSEMOVE) OnCursorMove();
    return false;
}

bool VTTooltipWnd::OnTimer(TimerId id) {
    if (IsWindow()) {
        // Hiding or fetching below can end with this object deleted, and then the base class must
        // not be called.
        const VTWndDeleteProbe probe(this);
        if (id == kAutoHideTimer) {
            Hide();
        } else if (id == kShowTimer) {
            StartFetch();
        } else if (id == kPollTimer) {
            // Catches what no mouse move reports, such as a target that is hidden or covered while
            // the cursor rests.
            if (IsSelfVisible() && !ShouldShow()) Hide();
        } else if (id == kDestroyTimer) {
            KillTimer(kDestroyTimer);
            Destroy();
        }
        if (!probe.IsUsable()) return true;
    }
    return VTDrawWnd::OnTimer(id);
}

bool VTTooltipWnd::OnDraw(CGDIBuffer& target, const RECT& area, const POINT&) {
    if (m_surface && target.GetCanvas()) m_surface->DrawOnto(target.GetCanvas(), area, CanvasFit::Stretch);
    return true;
}

void VTTooltipWnd::Uninitialize() {
    if (IsWindow()) {
        KillTimer(kAutoHideTimer);
        KillTimer(kShowTimer);
    }
    KillTimer(kPollTimer);
    KillTimer(kDestroyTimer);
    VTDrawWnd::Uninitialize();
}
