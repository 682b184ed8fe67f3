#pragma once

#include "foundation/text/VTString.h"

/// A user-interface text in the player's language; the text itself when the tools module has no language.
VTString TranslateText(const VTString& text);
