/*
 * Works out a tooltip's sizes, its place next to another tooltip and its colours from plain
 * numbers, without keeping state. The results build on each other: the height limit and the
 * wrapping width come first, the measured text and the height limit then bound the image, and text
 * and image together give the body's size.
 */
#include "toolkit/tooltips/TooltipLayout.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/Geometry.h"

namespace {

constexpr int kHeightShareNumerator = 4;
constexpr int kHeightShareDenominator = 5;
constexpr int kUnlimitedTextWidth = 1280;
constexpr double kTextShareOfMonitor = 0.55;
constexpr float kWidestAspect = 2.5F;
constexpr double kImageAboveShareOfMonitor = 0.5;
constexpr double kImageBesideShareOfMonitor = 0.25;
constexpr int kDarkestLightChannel = 128;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kChannelMax = 255;
constexpr int kBitsPerChannel = 8;
constexpr int kChannels = 3;

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

bool HasArea(SIZE size) {
    return size.cx > 0 && size.cy > 0;
}

/// The height that the limits ask for an image of aspect `aspect` (width / height), or else its own.
int WantedHeight(SIZE image, float aspect, SIZE preferred) {
    if (preferred.cx == 0 && preferred.cy == 0) return image.cy;
    // Only a width is wanted: 300 at aspect 1.5 gives a height of 200.
    if (preferred.cy == 0) return Round(static_cast<float>(preferred.cx) / aspect);
    if (preferred.cx == 0) return preferred.cy;
    const float preferredAspect = static_cast<float>(preferred.cx) / static_cast<float>(preferred.cy);
    // The tighter side of the preferred box decides. For a box of 200 by 200, aspect 2 gives a
    // height of 100 and aspect 0.5 gives 200.
    return aspect > preferredAspect ? Round(static_cast<float>(preferred.cx) / aspect) : preferred.cy;
}

/// Whether the width is the side that `maximum` binds.
bool WidthBinds(float aspect, SIZE maximum) {
    // The caller has already ruled out (0, 0), so at least one side is a real limit here.
    if (maximum.cy == 0) return true;
    if (maximum.cx == 0) return false;
    return aspect > static_cast<float>(maximum.cx) / static_cast<float>(maximum.cy);
}

}  // namespace

int TooltipContentHeightLimit(int monitorHeight, int marginsHeight) {
    // A monitor 1080 high without margins gives 864 - 12 = 852. Large margins can make the result
    // negative.
    return kHeightShareNumerator * monitorHeight / kHeightShareDenominator - marginsHeight - 2 * kTooltipPadding;
}

int TooltipTextWidthLimit(int letterWidth, int lineLength, int imageWidth, bool imageAbove, int monitorWidth) {
    int limit = lineLength > 0 ? letterWidth * lineLength : kUnlimitedTextWidth;
    if (imageAbove && imageWidth > 0) limit = std::max(limit, imageWidth);
    // On a monitor 1920 wide the cap is 1056: 80 letters of 7 keep their 560, while the 1280 used
    // without a line length is cut to 1056.
    return std::max(std::min(limit, Round(kTextShareOfMonitor * monitorWidth)), 0);
}

SIZE TooltipImageSize(SIZE image, const TooltipImageLimits& limits, SIZE text, int heightLimit, int monitorWidth,
                      const TooltipArrangement& arrangement) {
    if (!HasArea(image)) return {};
    const float aspect = std::min(kWidestAspect, static_cast<float>(image.cx) / static_cast<float>(image.cy));

    int height = std::min(heightLimit, WantedHeight(image, aspect, limits.preferred));
    if (arrangement.imageLimitedToText && HasArea(text)) height = std::min<int>(height, text.cy);

    const double share = arrangement.imageAbove ? kImageAboveShareOfMonitor : kImageBesideShareOfMonitor;
    // The height is worked out again from the capped width, so the proportion holds. Beside a text
    // on a monitor 1920 wide, a height of 400 at aspect 2 asks for 800, is cut to 480 and ends 240
    // high. A negative height limit ends as 0 by 0.
    int width = std::max(std::min(Round(static_cast<float>(height) * aspect), Round(monitorWidth * share)), 0);
    height = Round(static_cast<float>(width) / aspect);

    const SIZE maximum = limits.maximum;
    if (maximum.cx == 0 && maximum.cy == 0) return {width, height};
    // Only the binding side is cut and the other follows from it: a maximum of 200 by 200 turns
    // 480 by 240 into 200 by 100.
    if (WidthBinds(aspect, maximum)) {
        width = std::max<int>(std::min<int>(width, maximum.cx), 0);
        height = Round(static_cast<float>(width) / aspect);
    } else {
        height = std::max<int>(std::min<int>(height, maximum.cy), 0);
        width = Round(static_cast<float>(height) * aspect);
    }
    return {width, height};
}

SIZE TooltipContentSize(SIZE text, SIZE image, bool imageAbove) {
    const int padding = 2 * kTooltipPadding;
    if (imageAbove) {
        const int gap = image.cy > 0 && text.cy > 0 ? kTooltipPadding : 0;
        return {std::max(image.cx, text.cx) + padding, image.cy + padding + text.cy + gap};
    }
    // The gap counts only between two parts. A text of 100 by 20 beside an image of 50 by 40 gives
    // 100 + 12 + 50 + 6 = 168 by 52.
    const int gap = image.cx > 0 && text.cx > 0 ? kTooltipPadding : 0;
    return {text.cx + padding + image.cx + gap, std::max(text.cy, image.cy) + padding};
}

RECT AvoidOtherTooltip(const RECT& rect, const RECT& other, const RECT& mine, const RECT& otherMonitor) {
    // The test for 0 also covers the all-0 rectangle that stands for a window that is gone.
    if (other.left <= 0 || other.top <= 0 || IsEmpty(Intersection(other, rect)) || other == mine) return rect;
    // With `rect` starting at 100 and `other` ending at 130, it moves down by 30.
    RECT moved = Offset(rect, {0, std::max(rect.top, other.bottom) - rect.top});
    if (moved.bottom > otherMonitor.bottom) {
        // Now its bottom touches the other's top. If that passes the monitor's top, staying on the
        // monitor wins and the two may overlap.
        moved = Offset(moved, {0, other.top - moved.bottom});
        if (moved.top < otherMonitor.top) moved = Offset(moved, {0, otherMonitor.top - moved.top});
    }
    return moved;
}

COLORREF ShadeColour(COLORREF colour, int amount) {
    COLORREF shaded = colour & ~RGB(kChannelMax, kChannelMax, kChannelMax);
    for (int channel = 0; channel < kChannels; ++channel) {
        const int shift = channel * kBitsPerChannel;
        const int value = static_cast<int>((colour >> shift) & kChannelMax);
        // Clamping each channel by itself keeps a carry out of its neighbour: 240 + 30 gives 255,
        // and 10 - 30 gives 0.
        shaded |= static_cast<COLORREF>(std::clamp(value + amount, 0, kChannelMax)) << shift;
    }
    return shaded;
}

COLORREF PlainTooltipBackground(COLORREF text) {
    // 128 still counts as dark, so black needs all three channels at 129 or more.
    const bool anyDark = GetRValue(text) <= kDarkestLightChannel || GetGValue(text) <= kDarkestLightChannel ||
                         GetBValue(text) <= kDarkestLightChannel;
    return anyDark ? kWhite : kBlack;
}
