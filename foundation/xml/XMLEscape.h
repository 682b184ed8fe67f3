#pragma once

#include "foundation/text/VTString.h"

enum class XMLEscapeFor { ElementText = 0, AttributeValue = 0x100 };

/// Escapes '&', '<' and '>', and both quotes in an attribute value. Control characters that XML cannot hold become '?',
/// except U+0001, which becomes a numeric reference.
VTString XMLEscape(const wchar_t* text, XMLEscapeFor use);

/// Resolves XML's five entities and numeric references; any other '&' stays.
VTString XMLUnescape(const wchar_t* text, int length = VTString::kUpToTerminator);
