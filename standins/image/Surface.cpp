/*
 * Builds, copies and exchanges the pixel memory that GDI and plain loops share.
 */
#include "standins/image/Surface.h"

#include <algorithm>
#include <climits>
#include <utility>

Surface::Surface(int width, int height) {
    if (width <= 0 || height <= 0) return;

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, as `At` expects.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = sizeof(Pixel) * CHAR_BIT;

    void* bits = nullptr;
    GdiOwned<HBITMAP> bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    GdiOwned<HDC> dc(CreateCompatibleDC(nullptr));
    // The members are set only after both handles exist, so a failure leaves the surface empty and
    // frees whichever was made.
    if (!bitmap || !dc) return;

    SelectObject(dc.get(), bitmap.get());
    m_bitmap = std::move(bitmap);
    m_dc = std::move(dc);
    m_pixels = static_cast<Pixel*>(bits);
    m_size = {width, height};
}

Surface Surface::Clone() const {
    Surface copy(Width(), Height());
    // GDI may still hold back drawing calls; they must reach the pixels before these are copied.
    GdiFlush();
    if (copy) std::ranges::copy(Pixels(), copy.Pixels().begin());
    return copy;
}

void Surface::Swap(Surface& other) noexcept {
    std::swap(m_bitmap, other.m_bitmap);
    std::swap(m_dc, other.m_dc);
    std::swap(m_pixels, other.m_pixels);
    std::swap(m_size, other.m_size);
}
