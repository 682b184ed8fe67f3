#pragma once

#include "foundation/Win32.h"

#include <algorithm>

// Arithmetic on Win32's points, sizes and rectangles. A rectangle's right and bottom edges lie outside it.

constexpr bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

constexpr bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}

constexpr bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr POINT operator+(const POINT& a, const POINT& b) {
    return {a.x + b.x, a.y + b.y};
}

constexpr POINT operator-(const POINT& a, const POINT& b) {
    return {a.x - b.x, a.y - b.y};
}

constexpr POINT operator-(const POINT& point) {
    return {-point.x, -point.y};
}

constexpr int Width(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

constexpr SIZE SizeOf(const RECT& rect) {
    return {Width(rect), Height(rect)};
}

constexpr POINT TopLeft(const RECT& rect) {
    return {rect.left, rect.top};
}

constexpr RECT MakeRect(const POINT& corner, const SIZE& size) {
    return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}

/// A rectangle of that size at 0, 0.
constexpr RECT MakeRect(const SIZE& size) {
    return {0, 0, size.cx, size.cy};
}

constexpr bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr bool Contains(const RECT& rect, const POINT& point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

constexpr bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

[[nodiscard]] constexpr RECT Offset(const RECT& rect, const POINT& by) {
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

/// Moves every edge outwards; negative amounts shrink the rectangle.
[[nodiscard]] constexpr RECT Inflate(const RECT& rect, int dx, int dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

/// All zeros when the two have nothing in common.
constexpr RECT Intersection(const RECT& a, const RECT& b) {
    const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return IsEmpty(common) ? RECT{} : common;
}

/// Rounded towards zero.
constexpr POINT Centre(const RECT& rect) {
    return {static_cast<LONG>((LONGLONG{rect.left} + rect.right) / 2),
            static_cast<LONG>((LONGLONG{rect.top} + rect.bottom) / 2)};
}

/// A rectangle of `size` around the centre of `area`, which it may overlap.
constexpr RECT CentredIn(const RECT& area, const SIZE& size) {
    return MakeRect(Centre(area) - POINT{size.cx / 2, size.cy / 2}, size);
}

/// The larger of each dimension.
constexpr SIZE Max(const SIZE& a, const SIZE& b) {
    return {std::max(a.cx, b.cx), std::max(a.cy, b.cy)};
}
