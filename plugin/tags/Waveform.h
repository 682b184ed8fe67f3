#pragma once

#include <string>
#include <string_view>

#include "foundation/text/VTString.h"

// The host's waveform is a text of levels separated by ";"; the tag keeps each level in 1/65536 as a little-endian
// 16-bit integer.

/// Each level with up to four decimals and no zero before the locale's decimal separator. An odd last byte is left out.
VTString WaveformToText(std::string_view values);

/// The levels of `text`. Each keeps only the low 16 bits of its 32-bit scaled value, so 0.5 wraps round to -0.5: that
/// is what stored waveforms hold.
std::string WaveformFromText(const wchar_t* text);
