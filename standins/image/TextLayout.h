#pragma once

#include <string_view>

#include "standins/image/Surface.h"

/// A text in a font, laid out by the `kText...` flags. Measuring and drawing share it, so that they agree.
class TextLayout {
public:
    TextLayout(std::wstring_view text, HFONT font, unsigned flags);

    SIZE Measure(int maxWidth) const;

    /// Where the text lies when it is aligned in `area`. It may stick out below.
    RECT Place(const RECT& area) const;

    /// The text, white on black, as laid out in `area`; cut to `extent`, whose top is the one that `Place` answers.
    Surface Coverage(const RECT& area, const RECT& extent) const;

private:
    UINT Format() const;

    std::wstring_view m_text;
    unsigned m_flags;
    GdiOwned<HFONT> m_underlined;
    HFONT m_font;
};
