/*
 * Serves a fixed text and image as tooltip content; the key depends on the text alone, so
 * replacing only the image does not count as new content.
 */
#include "toolkit/tooltips/ITooltipGetInfo.h"

#include "toolkit/core/Geometry.h"

namespace {

constexpr uint32_t kHashFactor = 65599;

// The cursor box, around the cursor's hot spot.
constexpr int kCursorBoxSide = 5;
constexpr int kCursorBoxAbove = 10;
constexpr int kCursorBoxBelow = 20;

}  // namespace

uint32_t HashTooltipText(std::wstring_view text) {
    uint32_t hash = 0;
    // "AB" gives 65 * 65599 + 66 = 4264001.
    for (const wchar_t unit : text) hash = hash * kHashFactor + static_cast<uint16_t>(unit);
    return hash;
}

void CDefaultTooltipInfo::GetKey(TooltipContentKey& key, const POINT&) {
    // An empty text hashes to 0, which makes this key equal to kNoTooltipContent.
    key = {{0, ~uint64_t{0}, HashTooltipText(m_text.View())}};
}

bool CDefaultTooltipInfo::GetContent(const TooltipContentKey&, VTString* text, TooltipImageHolder* image, bool*) {
    if (text) *text = m_text;
    if (image && m_image) image->Reset(m_image.Get(), /*flags=*/0);
    return true;
}

void CDefaultTooltipInfo::AdjustPlacement(const TooltipContentKey&, RECT* rect) {
    if (!rect || m_anchor == kNoAnchor) return;
    // An anchor at (100, 50) puts the corner at (94, 44); the size stays.
    const POINT corner{m_anchor.x - kAnchorOffset, m_anchor.y - kAnchorOffset};
    *rect = MakeRect(corner, SizeOf(*rect));
}

RECT* CDefaultTooltipInfo::GetCursorBox(RECT* out, const TooltipContentKey&, const POINT& cursor) {
    *out = {cursor.x - kCursorBoxSide, cursor.y - kCursorBoxAbove, cursor.x + kCursorBoxSide,
            cursor.y + kCursorBoxBelow};
    return out;
}
