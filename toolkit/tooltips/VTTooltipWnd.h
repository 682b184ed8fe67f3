#pragma once

#include "foundation/Win32.h"

#include <cstdint>
#include <memory>

#include "foundation/contracts/IVTCanvas.h"
#include "toolkit/tooltips/CTooltipGetInfoThread.h"
#include "toolkit/tooltips/ITooltipGetInfo.h"
#include "toolkit/tooltips/TooltipLayout.h"
#include "toolkit/windows/VTDrawWnd.h"

/// A small topmost window that shows a text, an image or both after the cursor has rested on its target a while.
///
/// The object lives as long as its owner wants a tooltip; the window is made when the tooltip is armed and destroyed
/// whenever it hides. Its content comes from a source, by default the one that it embeds; a slow source is fetched on
/// a worker thread. The window lets the mouse through, so it watches the cursor itself.
class VTTooltipWnd : public VTDrawWnd {
public:
    VT_WINDOW_KIND(VTTooltipWnd, VTDrawWnd)
    VT_WINDOW_DELETE(VTTooltipWnd)

    static constexpr wchar_t kWindowClass[] = L"Vantrel Tooltip Class";

    static constexpr int kDefaultAutoHideMs = 90000;
    static constexpr int kDefaultShowDelayMs = 750;
    static constexpr int kDefaultLineLength = 80;
    static constexpr int kDefaultAlpha = 180;
    /// A colour that is left to the theme.
    static constexpr int32_t kThemeColour = -1;

    // The tooltip's own timers.
    static constexpr TimerId kAutoHideTimer{1};
    static constexpr TimerId kShowTimer{2};
    /// Checks every 100 ms, while the tooltip shows, that it still may.
    static constexpr TimerId kPollTimer{3};
    /// Destroys the window; nothing starts it.
    static constexpr TimerId kDestroyTimer{4};

    VTTooltipWnd() = default;
    /// Waits for a fetch that is running.
    ~VTTooltipWnd();

    void SetTargetWindow(VTWndPtr target) { m_target = target; }
    /// Keeps, fetches again, hides or arms the tooltip, by where the cursor is and what content lies there. `force`
    /// fetches again also when the content has stayed the same.
    void Track(bool force);
    /// Tracks unless the cursor has not moved since last time while the tooltip is hidden.
    void OnCursorMove();
    /// Gets the content and shows it now, or leaves that to a worker. False when there is nothing to show.
    bool StartFetch();
    /// Shows `surface`, or hides the tooltip when `ok` is false or it may not show now. Always true.
    bool ShowTooltip(bool ok, IVTCanvas* surface);
    /// Hides and destroys the window, and asks a worker to stop. Always true.
    bool Hide() override;
    /// Whether the cursor is still on the target where the user can see it, and the user wants tooltips.
    bool ShouldShow();
    bool CreateTooltipWindow();
    /// Sizes and places the tooltip for the fetched content and paints it into `surface`. False when there is
    /// nothing to show.
    bool LayoutAndRender(TooltipImageHolder& surface);

    // What the owner chooses. A worker reads these without a lock, so they stay as they are while `IsFetching`.

    void SetShowDelay(int milliseconds) { m_showDelayMs = milliseconds; }
    /// 0 or less: it stays until the cursor leaves.
    void SetAutoHideTime(int milliseconds) { m_autoHideMs = milliseconds; }
    /// Whether the user's choice to see no tooltips counts.
    void SetObeySetting(bool obey) { m_obeySetting = obey; }
    /// Keeps the tooltip up also where something covers the cursor.
    void SetTooltipFlag(bool flag) { m_tooltipFlag = flag; }
    /// Each may be `kThemeColour`.
    void SetColours(int32_t background, int32_t text, int32_t border, int32_t alpha);
    /// In widths of the letter "A"; 0 or less wraps at 1280.
    void SetLineLength(int letters) { m_lineLength = letters; }
    void SetArrangement(const TooltipArrangement& arrangement) { m_arrangement = arrangement; }
    /// In design units; a side of 0 sets no limit on it.
    void SetImageLimits(const SIZE& preferred, const SIZE& maximum) { m_imageLimits = {preferred, maximum}; }
    /// Null for the image module's default. It must outlive the tooltip.
    void SetTooltipFont(IVTFont* font) { m_font = font; }
    /// A plain tooltip is a flat rectangle in the skin's finish, without shadow or translucency.
    void SetStyled(bool styled) { m_styled = styled; }

    CDefaultTooltipInfo& GetDefaultSource() { return m_defaultSource; }
    /// Null shows nothing. The source must outlive its use, a fetch from it that is still running included.
    void SetCurrentSource(ITooltipGetInfo* source) { m_source = source; }
    ITooltipGetInfo* GetCurrentSource() const { return m_source; }

    /// In logical units, on the screen.
    RECT GetTooltipRect() const { return m_tooltipRect; }
    bool IsFetching() const { return m_worker != nullptr; }
    IVTCanvas* GetSurface() const { return m_surface.Get(); }

    // The window interface

    bool PreTranslateMessage(MSG& message) override;
    bool OnTimer(TimerId id) override;
    bool OnDraw(CGDIBuffer& target, const RECT& area, const POINT& cursor) override;
    void OnMouseOver(const POINT& point) override { VTCoreWnd::OnMouseOver(point); }
    void Uninitialize() override;
    bool ReservedQuery2() const override { return false; }

private:
    friend class CTooltipGetInfoThread;

    /// What the painting needs, worked out by the layout.
    struct CRenderPlan {
        RECT rect{};
        SIZE text{};
        SIZE image{};
        RECT margins{};
    };

    /// The layout of what `fetch` names. `ShouldShow` is asked only on the window's own thread, where the focus that
    /// it looks at is known; the main thread asks again before it shows a worker's result.
    bool LayoutAndRenderFor(TooltipImageHolder& surface, const CTooltipGetInfoThread::CFetch& fetch,
                            bool onWindowThread);
    /// `text` is null without any line.
    bool PlaceTooltip(const CTooltipGetInfoThread::CFetch& fetch, const VTString* text, CRenderPlan& plan);
    void Render(TooltipImageHolder& surface, const CRenderPlan& plan, const VTString* text);
    /// The worker's step on the main thread. It may delete the worker.
    void OnFetched(CTooltipGetInfoThread& worker, bool ok);
    void Arm(const POINT& cursor, const TooltipContentKey& key);
    void FadeIn();
    COLORREF ColourOr(int32_t colour, int themeIndex) const;

    VTWndPtr m_target;
    int32_t m_background = kThemeColour;
    int32_t m_border = kThemeColour;
    int32_t m_textColour = kThemeColour;
    int m_autoHideMs = kDefaultAutoHideMs;
    int m_showDelayMs = kDefaultShowDelayMs;
    /// Nothing sets it: a content change while shown would hide the tooltip and arm it again.
    bool m_rearmOnContentChange = false;
    int m_lineLength = kDefaultLineLength;
    TooltipArrangement m_arrangement;
    TooltipImageHolder m_surface;
    POINT m_lastCursor{};
    /// Where the cursor may go without hiding the tooltip; all 0 while it is not armed.
    RECT m_rearmBox{};
    IVTFont* m_font = nullptr;
    TooltipContentKey m_key = kNoTooltipContent;
    CDefaultTooltipInfo m_defaultSource;
    ITooltipGetInfo* m_source = &m_defaultSource;
    VTString m_fetchedText;
    TooltipImageHolder m_fetchedImage;
    RECT m_tooltipRect{};
    std::unique_ptr<CTooltipGetInfoThread> m_worker;
    bool m_styled = true;
    bool m_obeySetting = true;
    bool m_tooltipFlag = false;
    int32_t m_alpha = kDefaultAlpha;
    TooltipImageLimits m_imageLimits;
};
