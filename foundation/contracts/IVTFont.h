#pragma once

#include "foundation/Win32.h"

#include <cstdint>

// The flags of `IVTCanvas::DrawText` and `IVTFontFactory::MeasureText`. Without any, text starts at the top left and
// wraps between words. An ampersand is always an ordinary character.
inline constexpr unsigned kTextCentre = 0x1;
inline constexpr unsigned kTextRight = 0x2;
inline constexpr unsigned kTextVerticalCentre = 0x4;
inline constexpr unsigned kTextBottom = 0x8;
inline constexpr unsigned kTextSingleLine = 0x100;
/// A single line that does not fit ends in dots.
inline constexpr unsigned kTextEllipsis = 0x10000;
inline constexpr unsigned kTextUnderline = 0x400000;

// The flags of `IVTFontFactory::CreateFont`.
inline constexpr uint8_t kFontItalic = 0x1;
inline constexpr uint8_t kFontUnderline = 0x2;

/// A font of the image module.
class IVTFont {
public:
    /// Frees a font that the caller owns.
    virtual void Release() = 0;
    /// Stays the font's own.
    virtual HFONT GetHandle() = 0;

protected:
    ~IVTFont() = default;
};

/// Makes fonts and measures text, on any thread. Fonts follow the DPI scale that held when they were handed out.
class IVTFontFactory {
public:
    /// The module keeps owning it, and it is valid until the module stops.
    virtual IVTFont* GetDefaultFont() = 0;
    /// The default face at `size` points and a `weight` such as `FW_BOLD`. The caller owns it.
    virtual IVTFont* CreateFont(int size, int weight, uint8_t flags) = 0;
    /// The caller owns the answer, which only borrows `handle`. A null handle stands for the system font.
    virtual IVTFont* FromHandle(HFONT handle) = 0;
    /// Answers `out`.
    virtual SIZE* MeasureText(SIZE* out, const wchar_t* text, IVTFont* font, unsigned flags, int maxWidth) = 0;

    /// The size of `text` wrapped at `maxWidth` (`INT_MAX`: no limit). A null font is the default one. An empty text
    /// has no width and is one line high.
    SIZE MeasureText(const wchar_t* text, IVTFont* font, unsigned flags, int maxWidth) {
        SIZE size{};
        return *MeasureText(&size, text, font, flags, maxWidth);
    }

protected:
    ~IVTFontFactory() = default;
};
