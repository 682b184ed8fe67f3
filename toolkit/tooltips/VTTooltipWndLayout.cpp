/*
 * Turns the fetched text and image into a screen rectangle and a painted canvas. The main thread
 * and the worker share one path: it checks that there is something to show, measures the content
 * and finds a place for it, and then paints from the resulting plan. What a caller knows of the
 * window comes in with its CFetch, while the fetched content and the owner's settings are read
 * from the tooltip itself. The canvas goes back to the caller, but the rectangle is stored in the
 * tooltip, where ShowTooltip and FadeIn pick it up.
 */
#include <climits>

#include "foundation/contracts/IVTProductInfo.h"
#include "foundation/contracts/IVTSkin.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/VTStringArray.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/tooltips/VTTooltipWnd.h"
#include "toolkit/windows/VTMonitor.h"

// Sizing, placing and painting a tooltip. This may run on the worker thread, which reads the tooltip's settings and
// fetched content, takes the source, the key and the window's state from its fetch, and reads no window object.

namespace {

constexpr wchar_t kLineBreak[] = L"\n";
constexpr wchar_t kLetter[] = L"A";
/// How much lighter and darker the body's gradient runs than its background.
constexpr int kGradientShade = 30;
constexpr int kShadowOffset = 2;
constexpr int kShadowSpread = 3;
constexpr int kGradientColumns = 2;
constexpr int kGradientRows = 2;
/// Keeps the margins as they are while the body is painted.
constexpr int kMarginsKept = 0;

/// A window's rectangle on the screen, in logical units; all 0 for one that is gone.
RECT ScreenRectOf(HWND window) {
    RECT rect{};
    // The window may close between being found and being measured; AvoidOtherTooltip leaves the
    // tooltip in place for an all-0 rectangle.
    if (!::GetWindowRect(window, &rect)) return {};
    DpiScaler().RectToLogical(rect, DpiSpace::Screen);
    return rect;
}

/// The room that the image module wants for a shadow; all 0 when it offers none.
RECT CanvasMargins() {
    // A throwaway canvas is asked, since the real one is made only once the size, margins
    // included, is known.
    const VTOwned<IVTCanvas> scratch = CreateCanvas();
    if (!scratch) return {};
    scratch->EnableMargins(true);
    const RECT* margins = scratch->GetMargins();
    return margins ? *margins : RECT{};
}

SIZE ImageSizeOf(IVTCanvas* image) {
    return image ? SIZE{image->GetWidth(), image->GetHeight()} : SIZE{};
}

}  // namespace

bool VTTooltipWnd::LayoutAndRender(TooltipImageHolder& surface) {
    return LayoutAndRenderFor(surface, {m_source, m_key, GetHWND(), IsSelfVisible()}, /*onWindowThread=*/true);
}

bool VTTooltipWnd::LayoutAndRenderFor(TooltipImageHolder& surface, const CTooltipGetInfoThread::CFetch& fetch,
                                      bool onWindowThread) {
    // Emptied first, so that an answer of false leaves no earlier picture behind.
    surface.Reset();
    VTStringArray lines;
    lines.Split(m_fetchedText.GetText(), kLineBreak, /*trim=*/false);
    if (!fetch.source || (lines.IsEmpty() && !m_fetchedImage)) return false;
    if (onWindowThread && !ShouldShow()) return false;

    VTString text;
    lines.Join(text, kLineBreak);
    CRenderPlan plan;
    if (!PlaceTooltip(fetch, lines.IsEmpty() ? nullptr : &text, plan)) return false;
    // Set before the worker posts its result, so the main thread finds the new place when it shows
    // the picture.
    m_tooltipRect = plan.rect;
    Render(surface, plan, lines.IsEmpty() ? nullptr : &text);
    return true;
}

bool VTTooltipWnd::PlaceTooltip(const CTooltipGetInfoThread::CFetch& fetch, const VTString* text, CRenderPlan& plan) {
    IVTFontFactory* fonts = GetFontFactory();
    if (!fonts) return false;

    RECT cursorBox{};
    // Uses the cursor's place now, which may have changed since the key was taken.
    fetch.source->GetCursorBox(&cursorBox, fetch.key, GetCursorPoint());
    VTMonitor monitors;
    monitors.SelectNearest(cursorBox);

    // Only a tooltip that is not yet on the screen gets margins; a fetch made while it shows is
    // laid out without them.
    const RECT margins = fetch.visible || !fetch.source->UseMargins() ? RECT{} : CanvasMargins();
    const RECT monitor = monitors.GetMonitorRect();
    int heightLimit = TooltipContentHeightLimit(Height(monitor), margins.top + margins.bottom);

    const SIZE image = ImageSizeOf(m_fetchedImage.Get());
    const int letterWidth = fonts->MeasureText(kLetter, nullptr, 0, INT_MAX).cx;
    const int widthLimit =
        TooltipTextWidthLimit(letterWidth, m_lineLength, image.cx, m_arrangement.imageAbove, Width(monitor));
    // Without a line there is no text to make room for, not even one empty line.
    plan.text = text ? fonts->MeasureText(text->GetText(), m_font, 0, widthLimit) : SIZE{};

    // An image above the text gets the height that the text leaves: a limit of 852 and a text 100
    // high give 852 - 106 = 746. Beside the text the limit stays whole.
    if (m_arrangement.imageAbove) heightLimit -= plan.text.cy + kTooltipPadding;
    if (m_fetchedImage) {
        const TooltipImageLimits limits{Scaled(m_imageLimits.preferred), Scaled(m_imageLimits.maximum)};
        plan.image = TooltipImageSize(image, limits, plan.text, heightLimit, Width(monitor), m_arrangement);
    }

    const SIZE content = TooltipContentSize(plan.text, plan.image, m_arrangement.imageAbove);
    // The room asked for includes the margins. Content of 200 by 50 with margins of 8 on each side
    // asks for 216 by 66, and the later shift by (-8, -8) brings the body's corner to the place
    // that was found.
    RECT rect = monitors.FitRectNearPoint(cursorBox, content.cx + margins.left + margins.right,
                                          content.cy + margins.top + margins.bottom, kTooltipMaxHeightPercent);
    // The source may override the place found so far, as the default source does when it has an
    // anchor; what follows still applies to its choice.
    fetch.source->AdjustPlacement(fetch.key, &rect);
    // The body, not its shadow, lies where the rectangle was placed.
    rect = Offset(rect, {-margins.left, -margins.top});

    // The monitor is chosen again, because the source may have moved the rectangle to a different
    // one.
    monitors.SelectNearest(rect);
    rect = ShiftInside(rect, monitors.GetMonitorRect());

    // Finds one top-level window of this class, possibly of another process, so at most one other
    // tooltip is avoided.
    const HWND other = FindWindowW(kWindowClass, nullptr);
    if (other && other != fetch.window) {
        const RECT otherRect = ScreenRectOf(other);
        monitors.SelectNearest(otherRect);
        rect = AvoidOtherTooltip(rect, otherRect, fetch.window ? ScreenRectOf(fetch.window) : RECT{},
                                 monitors.GetMonitorRect());
    }
    plan.rect = rect;
    plan.margins = margins;
    return true;
}

COLORREF VTTooltipWnd::ColourOr(int32_t colour, int themeIndex) const {
    // The marker -1 cannot be mistaken for white: its bits are 0xFFFFFFFF, while RGB white is
    // 0x00FFFFFF.
    return colour == kThemeColour ? GetThemeColour(themeIndex) : static_cast<COLORREF>(colour);
}

void VTTooltipWnd::Render(TooltipImageHolder& holder, const CRenderPlan& plan, const VTString* text) {
    const COLORREF border = ColourOr(m_border, kThemeText);
    const COLORREF background = ColourOr(m_background, kThemeTooltipBackground);
    const COLORREF textColour = ColourOr(m_textColour, kThemeText);

    const SIZE size = SizeOf(plan.rect);
    const RECT& margins = plan.margins;
    // In the canvas's own coordinates: a rectangle of 216 by 66 with margins of 8 has its body
    // from (8, 8) to (208, 58).
    const RECT body{margins.left, margins.top, size.cx - margins.right, size.cy - margins.bottom};
    holder.Reset(CreateCanvas().release());
    IVTCanvas* surface = holder.Get();
    if (!surface) return;

    if (m_styled) {
        surface->CreateEx(plan.rect, nullptr, CanvasBackdrop::Frosted);
        surface->DrawMarginEffect(body, kShadowOffset, kShadowSpread);
        // The body gets a canvas of its own so that the alpha applies to gradient and border
        // together, but not to the shadow already drawn or to the text and image that follow.
        const VTOwned<IVTCanvas> face = CreateCanvas();
        if (face && face->Create(Width(body), Height(body))) {
            // The first corner is lighter, the last darker and the two between unchanged. A
            // background of (200, 200, 240) runs from (230, 230, 255) to (170, 170, 210).
            const COLORREF corners[kGradientColumns * kGradientRows] = {ShadeColour(background, kGradientShade),
                                                                        background, background,
                                                                        ShadeColour(background, -kGradientShade)};
            face->FillGradient(face->GetRect(), corners, kGradientColumns, kGradientRows);
            face->FrameRect(face->GetRect(), border, kOpaque);
            face->SetAlpha(m_alpha);
            face->DrawOnto(surface, body, CanvasFit::Stretch);
        }
    } else {
        surface->Create(size.cx, size.cy);
        // The fill follows the text's colour alone; the owner's background colour has no part in
        // the plain look.
        surface->FillRect({}, PlainTooltipBackground(textColour), kOpaque, kOpaque);
    }
    if (!(margins == RECT{})) {
        surface->EnableMargins(true);
        surface->SetMarginMode(kMarginsKept);
    }

    RECT area = Inflate(body, -kTooltipPadding, -kTooltipPadding);
    if (!m_styled) {
        IVTSkin* skin = CurrentSkin();
        // Applied before the text and the image are drawn, so both go on top of the skin's finish.
        if (IVTSkinPainter* painter = skin ? skin->GetPainter() : nullptr) painter->Apply(surface);
    }
    if (text) {
        RECT textRect = area;
        if (m_arrangement.imageAbove) {
            // The text takes its measured height at the bottom and the image gets the rest, less
            // the gap. In an area from 0 to 100, a text 30 high starts at 70 and the image's part
            // ends at 64.
            if (plan.text.cy >= 0) textRect.top = area.bottom - plan.text.cy;
            area.bottom = textRect.top - kTooltipPadding;
        } else {
            if (plan.text.cx >= 0) textRect.left = area.right - plan.text.cx;
            area.right = textRect.left - kTooltipPadding;
        }
        surface->DrawText(text->GetText(), textRect, textColour, m_font, 0, /*length=*/-1, kOpaque);
    }
    // The planned image size is not read here: it has already shaped the rectangle, and the image
    // is fitted into what the text left of it.
    if (IVTCanvas* image = m_fetchedImage.Get()) {
        image->SetStretchMode(CanvasStretchMode::Smooth);
        image->DrawOnto(surface, area, CanvasFit::KeepProportions);
    }
    // Stays last, after the text and the image have been drawn into the canvas.
    surface->FixAlpha(kOpaque, {});
}
