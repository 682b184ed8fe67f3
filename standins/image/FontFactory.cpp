/*
 * Makes GDI fonts from sizes in points, scaled to the display at the moment of the call, and
 * measures text in them. Default fonts are kept by the factory, one for each pixel height, and
 * shared; the other fonts belong to the caller until `Release`.
 */
#include "standins/image/FontFactory.h"

#include <cmath>
#include <map>

#include "foundation/containers/VTScopedLock.h"
#include "standins/image/DisplayScale.h"
#include "standins/image/Surface.h"
#include "standins/image/TextLayout.h"

namespace {

constexpr int kDefaultPoints = 9;
constexpr double kPointsPerInch = 72;

// 9 points are 9 * 96 / 72 = 12 pixels at scale 1, and 18 at scale 1.5.
int PixelHeight(int points) {
    return std::lround(points * DisplayScale() * USER_DEFAULT_SCREEN_DPI / kPointsPerInch);
}

GdiOwned<HFONT> MakeFont(int pixelHeight, int weight, uint8_t flags) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);

    LOGFONTW& description = metrics.lfMessageFont;
    // A negative height asks GDI for the height of the characters, without the cell's internal
    // leading.
    description.lfHeight = -pixelHeight;
    description.lfWidth = 0;
    description.lfWeight = weight;
    description.lfItalic = (flags & kFontItalic) != 0;
    description.lfUnderline = (flags & kFontUnderline) != 0;
    // Plain anti-aliasing is turned off by most faces at dialog sizes.
    description.lfQuality = CLEARTYPE_QUALITY;
    return GdiOwned<HFONT>(CreateFontIndirectW(&description));
}

/// A font that the caller owns.
class Font final : public IVTFont {
public:
    explicit Font(HFONT borrowed) : m_handle(borrowed) {}
    // `m_handle` is declared before `m_owned`, so it is read before the move empties `owned`. A
    // borrowed handle leaves `m_owned` null and outlives this object.
    explicit Font(GdiOwned<HFONT> owned) : m_handle(owned.get()), m_owned(std::move(owned)) {}

    void Release() override { delete this; }
    HFONT GetHandle() override { return m_handle; }

private:
    HFONT m_handle;
    GdiOwned<HFONT> m_owned;
};

class DefaultFont final : public IVTFont {
public:
    explicit DefaultFont(int pixelHeight) : m_handle(MakeFont(pixelHeight, FW_NORMAL, 0)) {}

    // Does nothing, since other callers share this font.
    void Release() override {}
    HFONT GetHandle() override { return m_handle.get(); }

private:
    GdiOwned<HFONT> m_handle;
};

class Factory final : public IVTFontFactory {
public:
    IVTFont* GetDefaultFont() override {
        // Asked before locking, so that the call into the tools module does not run under the
        // lock.
        const int height = PixelHeight(kDefaultPoints);
        const VTScopedLock lock(m_lock);
        // Makes a font only for a new height. Map entries stay in place, so pointers handed out
        // earlier remain valid.
        return &m_defaults.try_emplace(height, height).first->second;
    }

    IVTFont* CreateFont(int size, int weight, uint8_t flags) override {
        return new Font(MakeFont(PixelHeight(size > 0 ? size : kDefaultPoints), weight, flags));
    }

    IVTFont* FromHandle(HFONT handle) override {
        return new Font(handle ? handle : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    }

    SIZE* MeasureText(SIZE* out, const wchar_t* text, IVTFont* font, unsigned flags, int maxWidth) override {
        *out = TextLayout(text ? text : L"", FontHandle(font), flags).Measure(maxWidth);
        return out;
    }

private:
    VTCriticalSection m_lock;
    /// By pixel height. Windows made at an earlier scale still use theirs.
    std::map<int, DefaultFont> m_defaults;
};

Factory g_factory;

}  // namespace

IVTFontFactory& FontFactory() {
    return g_factory;
}

HFONT FontHandle(IVTFont* font) {
    return (font ? font : g_factory.GetDefaultFont())->GetHandle();
}
