#include "standins/image/TextLayout.h"

namespace {

/// Stands for no limit, and leaves GDI room to calculate.
constexpr int kWidestText = 1 << 24;
/// How far the smoothed edge of the last letter of a line reaches past the advances that GDI adds up.
constexpr int kInkLean = 2;
/// Text is drawn in white on the black of a new surface, so that each pixel says how much of it the text covers.
constexpr COLORREF kCoverageInk = RGB(255, 255, 255);

GdiOwned<HFONT> Underlined(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    description.lfUnderline = TRUE;
    return GdiOwned<HFONT>(CreateFontIndirectW(&description));
}

/// How far a block is moved to use up `slack`; a block that does not fit keeps its start.
int AlignedOffset(int slack, bool centred, bool atEnd) {
    slack = std::max(slack, 0);
    if (centred) return slack / 2;
    return atEnd ? slack : 0;
}

}  // namespace

TextLayout::TextLayout(std::wstring_view text, HFONT font, unsigned flags)
    : m_text(text),
      m_flags(flags),
      m_underlined(flags & kTextUnderline ? Underlined(font) : nullptr),
      m_font(m_underlined ? m_underlined.get() : font) {}

SIZE TextLayout::Measure(int maxWidth) const {
    const GdiOwned<HDC> dc(CreateCompatibleDC(nullptr));
    SelectObject(dc.get(), m_font);
    if (m_text.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.get(), &metrics);
        return {0, metrics.tmHeight};
    }
    RECT bounds{0, 0, std::clamp(maxWidth, 1, kWidestText), 0};
    DrawTextW(dc.get(), m_text.data(), static_cast<int>(m_text.size()), &bounds, Format() | DT_CALCRECT);
    // Text drawn in the size that was measured for it keeps all of its ink.
    return {std::min(Width(bounds) + kInkLean, std::max(maxWidth, 1)), Height(bounds)};
}

RECT TextLayout::Place(const RECT& area) const {
    const SIZE size = Measure(Width(area));
    const int width = std::clamp<int>(Width(area), 0, size.cx);
    const int left = area.left + AlignedOffset(Width(area) - width, m_flags & kTextCentre, m_flags & kTextRight);
    const int top =
        area.top + AlignedOffset(Height(area) - size.cy, m_flags & kTextVerticalCentre, m_flags & kTextBottom);
    return {left, top, left + width, top + size.cy};
}

Surface TextLayout::Coverage(const RECT& area, const RECT& extent) const {
    Surface coverage(Width(extent), Height(extent));
    if (!coverage) return coverage;

    UINT format = Format();
    if (m_flags & kTextCentre) {
        format |= DT_CENTER;
    } else if (m_flags & kTextRight) {
        format |= DT_RIGHT;
    }
    if ((m_flags & kTextEllipsis) && (m_flags & kTextSingleLine)) format |= DT_END_ELLIPSIS;

    const HDC dc = coverage.DC();
    const HGDIOBJ previousFont = SelectObject(dc, m_font);
    SetTextColor(dc, kCoverageInk);
    SetBkMode(dc, TRANSPARENT);
    RECT bounds{area.left - extent.left, 0, area.right - extent.left, kWidestText};
    DrawTextW(dc, m_text.data(), static_cast<int>(m_text.size()), &bounds, format);
    SelectObject(dc, previousFont);
    GdiFlush();
    return coverage;
}

UINT TextLayout::Format() const {
    // DT_EDITCONTROL breaks a word that is longer than the line.
    return DT_NOPREFIX | DT_EXPANDTABS | (m_flags & kTextSingleLine ? DT_SINGLELINE : DT_WORDBREAK | DT_EDITCONTROL);
}
