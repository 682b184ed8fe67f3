#include "standins/image/Filters.h"

#include <cmath>
#include <vector>

namespace {

/// The run of source pixels that make one new pixel, along one axis. The weights add up to 1.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

/// A tent of half-width `reach` around `centre`, cut to the pixels from `begin` up to `end`.
Taps TentAround(double centre, double reach, int begin, int end) {
    Taps taps{std::max(begin, static_cast<int>(centre - reach)), {}};
    float total = 0;
    for (int i = taps.first; i < end && i + 0.5 < centre + reach; ++i) {
        taps.weights.push_back(static_cast<float>(std::max(0.0, reach - std::abs(i + 0.5 - centre))));
        total += taps.weights.back();
    }
    for (float& weight : taps.weights) weight /= total;
    return taps;
}

/// The taps that turn the pixels from `begin` up to `end` into `count` new ones. A `reach` of 0 picks the nearest.
std::vector<Taps> AxisTaps(int begin, int end, int count, double reach) {
    const double step = static_cast<double>(end - begin) / count;
    std::vector<Taps> axis;
    axis.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double centre = begin + (i + 0.5) * step;
        // When shrinking, the tent widens so that no source pixel is skipped.
        axis.push_back(reach > 0 ? TentAround(centre, std::max(reach, step), begin, end)
                                 : Taps{static_cast<int>(centre), {1}});
    }
    return axis;
}

Pixel Gather(const Surface& source, const Taps& columns, const Taps& rows) {
    float blue = 0, green = 0, red = 0, alpha = 0;
    int y = rows.first;
    for (const float rowWeight : rows.weights) {
        const Pixel* pixel = &source.At(columns.first, y++);
        for (const float columnWeight : columns.weights) {
            const float weight = rowWeight * columnWeight;
            blue += weight * static_cast<float>(pixel->blue);
            green += weight * static_cast<float>(pixel->green);
            red += weight * static_cast<float>(pixel->red);
            alpha += weight * static_cast<float>(pixel->alpha);
            ++pixel;
        }
    }
    const auto round = [](float value) { return static_cast<uint8_t>(std::lround(value)); };
    return {round(blue), round(green), round(red), round(alpha)};
}

Surface Filter(const Surface& source, const RECT& from, SIZE size, double reach) {
    Surface result(size.cx, size.cy);
    if (!result) return result;

    const std::vector<Taps> columns = AxisTaps(from.left, from.right, size.cx, reach);
    const std::vector<Taps> rows = AxisTaps(from.top, from.bottom, size.cy, reach);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) result.At(x, y) = Gather(source, columns[x], rows[y]);
    }
    return result;
}

}  // namespace

Surface Resample(const Surface& source, const RECT& from, SIZE size, CanvasStretchMode mode) {
    return Filter(source, from, size, mode == CanvasStretchMode::Smooth ? 1 : 0);
}

void Blur(Surface& surface, const RECT& area, int radius) {
    const Surface blurred = Filter(surface, area, {Width(area), Height(area)}, 2.0 * radius);
    for (int y = 0; y < blurred.Height(); ++y) {
        std::copy_n(&blurred.At(0, y), blurred.Width(), &surface.At(area.left, area.top + y));
    }
}
