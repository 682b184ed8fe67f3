/*
 * Looks a theme index up in a small table by linear search, so an index has a colour of its own
 * only through a row there. Text rows share the palette constants, and one change to a constant
 * reaches them together.
 */
#include "standins/tools/Theme.h"

#include <utility>

#include "foundation/contracts/IVTProductInfo.h"

namespace {

constexpr std::pair<int, COLORREF> kThemeColours[] = {
    {kThemeText, kTextColour},
    {kThemeTooltipBackground, RGB(250, 250, 250)},
    {kThemeEdgeHighlight, RGB(255, 255, 255)},
    {kThemeEdgeShadow, RGB(208, 208, 208)},
    {kThemeDialogBackground, kDialogColour},
    {kThemeStaticText, kTextColour},
    {kThemeStaticDisabledText, kDisabledTextColour},
    {kThemeStaticHoverText, kAccentColour},
};

}  // namespace

COLORREF ThemeColour(int index) {
    for (const auto& [known, colour] : kThemeColours) {
        if (known == index) return colour;
    }
    return RGB(0, 0, 0);
}
