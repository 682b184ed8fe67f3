#pragma once

#include "foundation/Win32.h"

#include "foundation/contracts/IVTCanvas.h"
#include "foundation/contracts/IVTFont.h"

/// How a static text is drawn, apart from the text itself.
struct StaticTextLook {
    IVTFont* font = nullptr;
    COLORREF colour = 0;
    /// `kText...` flags of the owner, and `kTextUnderline` for a link.
    unsigned flags = 0;
    bool singleLine = false;
    /// An etched frame around it all.
    bool frame = false;
    /// An etched line from the end of the text to the right edge.
    bool separator = false;
    /// A small arrow at the right edge.
    bool dropDown = false;
};

/// The room that a drop-down arrow takes at the right edge.
inline constexpr int kDropDownWidth = 13;

/// Draws `text` into `area` of `canvas`, and answers where the text went.
RECT DrawStaticText(IVTCanvas& canvas, const wchar_t* text, const RECT& area, const StaticTextLook& look);

/// The flags with which a text is drawn into an area `areaHeight` high: one that sets no vertical alignment of its
/// own, has no line feed and is at most about two lines high is centred.
unsigned GetStaticTextFlags(const wchar_t* text, unsigned flags, bool singleLine, int areaHeight, int lineHeight);

/// Whether a text drawn at `textRect` runs over the edge of `client`: the left edge when it is aligned right, else
/// the right one.
bool IsTextClipped(const RECT& textRect, const RECT& client, bool rightAligned);
