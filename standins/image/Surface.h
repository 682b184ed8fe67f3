#pragma once

#include "foundation/Win32.h"

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

#include "standins/image/Pixel.h"

struct GdiDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
    void operator()(HFONT font) const { DeleteObject(font); }
};

template <class Handle>
using GdiOwned = std::unique_ptr<std::remove_pointer_t<Handle>, GdiDeleter>;

constexpr int Width(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

/// A top-down 32-bit DIB section selected into a memory DC, so that both GDI and plain loops can work on it.
class Surface {
public:
    Surface() = default;
    /// Transparent; stays empty when the size is, or when there is no memory for it.
    Surface(int width, int height);
    Surface(Surface&& other) noexcept { Swap(other); }
    Surface& operator=(Surface&& other) noexcept {
        Swap(other);
        return *this;
    }

    explicit operator bool() const { return m_pixels != nullptr; }
    HDC DC() const { return m_dc.get(); }
    int Width() const { return m_size.cx; }
    int Height() const { return m_size.cy; }
    RECT Rect() const { return {0, 0, m_size.cx, m_size.cy}; }

    std::span<Pixel> Pixels() const { return {m_pixels, static_cast<size_t>(m_size.cx) * m_size.cy}; }
    Pixel& At(int x, int y) const { return m_pixels[static_cast<ptrdiff_t>(y) * m_size.cx + x]; }
    Surface Clone() const;

private:
    void Swap(Surface& other) noexcept;

    // The DC goes first, as a bitmap cannot be deleted while it is selected.
    GdiOwned<HBITMAP> m_bitmap;
    GdiOwned<HDC> m_dc;
    Pixel* m_pixels = nullptr;
    SIZE m_size{};
};
