#pragma once

#include "foundation/Win32.h"

// The arithmetic of a tooltip's size and place. Lengths are logical units; the body's padding and the gap between
// its image and its text are pixels that do not grow with the scale.

/// Between the body's edge and its content, and between the image and the text.
inline constexpr int kTooltipPadding = 6;
/// A tooltip is never taller than this share of its monitor.
inline constexpr int kTooltipMaxHeightPercent = 80;

/// How a tooltip arranges its content.
struct TooltipArrangement {
    /// Else the image stands left of the text.
    bool imageAbove = false;
    /// An image beside a text is no taller than the text.
    bool imageLimitedToText = true;
};

/// The limits that a tooltip's owner may set on its image. A side of 0 sets no limit on that side.
struct TooltipImageLimits {
    /// The proportion and size to aim for, already scaled; (0, 0) keeps the image's own height.
    SIZE preferred{};
    /// Already scaled; (0, 0) for none.
    SIZE maximum{};
};

/// How tall the content may be on a monitor `monitorHeight` high, inside margins of `marginsHeight` in all.
int TooltipContentHeightLimit(int monitorHeight, int marginsHeight);

/// The width at which the text wraps: `lineLength` widths of a letter (1280 without a line length), widened to an image
/// above the text, and at most 55 % of the monitor's width. `imageWidth` is 0 without an image.
int TooltipTextWidthLimit(int letterWidth, int lineLength, int imageWidth, bool imageAbove, int monitorWidth);

/// The size at which an `image` is drawn next to a text of size `text`: never more than 2.5 times as wide as high, at
/// most `heightLimit` high, and at most half the monitor's width above a text or a quarter beside one. An image with a
/// side of 0 is not drawn: (0, 0).
SIZE TooltipImageSize(SIZE image, const TooltipImageLimits& limits, SIZE text, int heightLimit, int monitorWidth,
                      const TooltipArrangement& arrangement);

/// The body's size for that text and image, padding included. Either may be (0, 0).
SIZE TooltipContentSize(SIZE text, SIZE image, bool imageAbove);

/// Moves `rect` off `other`, an earlier tooltip that lies where it would go: below it, or above it when it would leave
/// `otherMonitor`, the monitor of `other`, at the bottom. `mine` is where this tooltip's window is now: when `other` is
/// that very place, it is this tooltip's own earlier picture, and nothing moves.
[[nodiscard]] RECT AvoidOtherTooltip(const RECT& rect, const RECT& other, const RECT& mine, const RECT& otherMonitor);

/// `colour` with each of its red, green and blue bytes moved by `amount` and kept in 0 to 255; the top byte stays.
COLORREF ShadeColour(COLORREF colour, int amount);

/// The background that a plain tooltip takes under text of that colour: white for text with any dark channel, black
/// under light text.
COLORREF PlainTooltipBackground(COLORREF text);
