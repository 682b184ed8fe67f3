#include "toolkit/controls/StaticText.h"

#include <climits>
#include <cmath>
#include <cwchar>

#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/WndServices.h"

namespace {

constexpr int kFrameInset = 2;
/// Up to this many lines high, a text without a vertical alignment is centred.
constexpr double kCentredLines = 1.9;
/// Between the text and the separator line.
constexpr int kSeparatorGap = 8;
/// In design lengths.
constexpr int kSeparatorThickness = 2;

struct ArrowLine {
    int fromX;
    int toX;
    int y;
};
/// Relative to the arrow's middle; the end is left out.
constexpr ArrowLine kArrow[] = {{-2, 3, -1}, {-1, 2, 0}, {0, 1, 1}};

void DrawDropDownArrow(IVTCanvas& canvas, RECT& area, COLORREF colour) {
    const int right = area.right;
    area.right = right - kDropDownWidth;
    const int x = (2 * right - kDropDownWidth) / 2;
    const int y = (area.top + area.bottom) / 2;
    if (!canvas.HasDC()) return;
    for (const ArrowLine& line : kArrow) {
        canvas.DrawLine(x + line.fromX, y + line.y, x + line.toX, y + line.y, colour, kOpaque);
    }
}

void DrawSeparator(IVTCanvas& canvas, const RECT& area, const RECT& textRect, bool hasText) {
    int thickness = Scaled(kSeparatorThickness);
    if (thickness < 0) thickness = Height(area);
    const int top = area.top + (Height(area) - thickness) / 2;
    const RECT line{textRect.right + (hasText ? kSeparatorGap : 0), top, area.right, top + thickness};
    canvas.FrameRect3D(line, GetThemeColour(kThemeEdgeShadow), GetThemeColour(kThemeEdgeHighlight), kOpaque);
}

}  // namespace

unsigned GetStaticTextFlags(const wchar_t* text, unsigned flags, bool singleLine, int areaHeight, int lineHeight) {
    unsigned result = (singleLine ? kTextSingleLine : 0) | flags | kTextEllipsis;
    const bool aligned = (flags & (kTextVerticalCentre | kTextBottom)) != 0;
    const bool hasLineFeed = text && std::wcschr(text, L'\n');
    if (!aligned && !hasLineFeed && areaHeight <= std::lround(kCentredLines * lineHeight)) {
        result |= kTextVerticalCentre;
    }
    return result;
}

bool IsTextClipped(const RECT& textRect, const RECT& client, bool rightAligned) {
    return rightAligned ? client.left >= textRect.left : textRect.right >= client.right;
}

RECT DrawStaticText(IVTCanvas& canvas, const wchar_t* text, const RECT& area, const StaticTextLook& look) {
    RECT textArea = area;
    if (look.frame) {
        canvas.FrameRect3D(area, GetThemeColour(kThemeEdgeShadow), GetThemeColour(kThemeEdgeHighlight), kOpaque);
        textArea = {textArea.left + kFrameInset, textArea.top + kFrameInset, textArea.right - kFrameInset,
                    textArea.bottom - kFrameInset};
    }
    if (look.dropDown) DrawDropDownArrow(canvas, textArea, look.colour);

    IVTFontFactory* fonts = GetFontFactory();
    const int lineHeight = fonts ? fonts->MeasureText(L"", look.font, 0, INT_MAX).cy : 0;
    const unsigned flags = GetStaticTextFlags(text, look.flags, look.singleLine, Height(textArea), lineHeight);
    canvas.DrawText(text ? text : L"", textArea, look.colour, look.font, flags, -1, kOpaque);

    if (look.separator) DrawSeparator(canvas, area, textArea, text && *text);
    return textArea;
}
