#pragma once

#include "foundation/contracts/IVTFont.h"

/// The module's one font factory. Its face is that of Windows' message boxes.
IVTFontFactory& FontFactory();

/// The handle of `font`, or of the default font for null.
HFONT FontHandle(IVTFont* font);
