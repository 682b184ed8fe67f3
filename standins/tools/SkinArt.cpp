#include "standins/tools/SkinArt.h"

#include <array>
#include <cmath>

#include "foundation/contracts/IVTSkin.h"
#include "standins/tools/Theme.h"

namespace {

/// A rounded box. Its border is in design lengths.
struct BoxLook {
    COLORREF face;
    COLORREF border;
    int borderWidth;
};

// By visual state: normal, over or focused, pressed, disabled.
constexpr std::array<BoxLook, 4> kButtonLooks{{
    {RGB(253, 253, 253), RGB(196, 196, 196), 1},
    {RGB(229, 241, 251), kAccentColour, 2},
    {RGB(190, 219, 243), kDarkAccentColour, 1},
    {RGB(245, 245, 245), RGB(225, 225, 225), 1},
}};

// By visual state too, each unchecked and then checked.
constexpr std::array<BoxLook, 8> kCheckBoxLooks{{
    {RGB(253, 253, 253), RGB(118, 118, 118), 1},
    {kAccentColour, kAccentColour, 1},
    {RGB(229, 241, 251), kAccentColour, 2},
    {RGB(52, 148, 232), kDarkAccentColour, 1},
    {RGB(190, 219, 243), kDarkAccentColour, 1},
    {kDarkAccentColour, kDarkAccentColour, 1},
    {RGB(245, 245, 245), RGB(204, 204, 204), 1},
    {RGB(196, 196, 196), RGB(196, 196, 196), 1},
}};

constexpr double kButtonRadius = 4;
constexpr double kCheckBoxRadius = 3;

struct Point {
    double x;
    double y;
};

// The tick, in fractions of the box's side.
constexpr std::array<Point, 3> kTick{{{0.26, 0.52}, {0.43, 0.69}, {0.75, 0.34}}};
constexpr double kTickHalfWidth = 0.055;
constexpr COLORREF kTickColour = RGB(255, 255, 255);

/// Paints the shape whose edge `distance` measures, negative inside; a pixel on the edge is covered in part.
template <class Distance>
void PaintShape(const SkinSheet& sheet, COLORREF colour, Distance distance) {
    auto pixel = sheet.pixels.begin();
    for (int y = 0; y < sheet.size.cy; ++y) {
        for (int x = 0; x < sheet.size.cx; ++x, ++pixel) {
            const double coverage = std::clamp(0.5 - distance(Point{x + 0.5, y + 0.5}), 0.0, 1.0);
            *pixel = Pixel::FromColour(colour, std::lround(coverage * kOpaque)).Over(*pixel);
        }
    }
}

double DistanceToRoundedBox(Point point, SIZE size, double radius) {
    const double x = std::abs(point.x - size.cx / 2.0) - size.cx / 2.0 + radius;
    const double y = std::abs(point.y - size.cy / 2.0) - size.cy / 2.0 + radius;
    return std::hypot(std::max(x, 0.0), std::max(y, 0.0)) + std::min(std::max(x, y), 0.0) - radius;
}

double DistanceToSegment(Point point, Point from, Point to) {
    const Point along{to.x - from.x, to.y - from.y};
    const Point offset{point.x - from.x, point.y - from.y};
    const double fraction =
        std::clamp((offset.x * along.x + offset.y * along.y) / (along.x * along.x + along.y * along.y), 0.0, 1.0);
    return std::hypot(offset.x - fraction * along.x, offset.y - fraction * along.y);
}

void PaintBox(const SkinSheet& sheet, const BoxLook& look, double designRadius) {
    const auto outline = [&](Point point) {
        return DistanceToRoundedBox(point, sheet.size, designRadius * sheet.scale);
    };
    // Whole pixels keep the straight edges sharp.
    const double border = std::max(std::floor(look.borderWidth * sheet.scale), 1.0);
    PaintShape(sheet, look.border, outline);
    PaintShape(sheet, look.face, [&](Point point) { return outline(point) + border; });
}

void PaintTick(const SkinSheet& sheet) {
    const double side = sheet.size.cx;
    PaintShape(sheet, kTickColour, [side](Point point) {
        point = {point.x / side, point.y / side};
        const double distance =
            std::min(DistanceToSegment(point, kTick[0], kTick[1]), DistanceToSegment(point, kTick[1], kTick[2]));
        return (distance - kTickHalfWidth) * side;
    });
}

}  // namespace

void PaintDialogBack(const SkinSheet& sheet, int) {
    std::ranges::fill(sheet.pixels, Pixel::FromColour(kDialogColour));
}

void PaintButton(const SkinSheet& sheet, int frame) {
    PaintBox(sheet, kButtonLooks.at(frame), kButtonRadius);
}

void PaintCheckBox(const SkinSheet& sheet, int frame) {
    PaintBox(sheet, kCheckBoxLooks.at(frame), kCheckBoxRadius);
    if (frame % kSkinCheckBoxFramesPerState != 0) PaintTick(sheet);
}
