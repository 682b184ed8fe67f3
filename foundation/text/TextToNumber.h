#pragma once

#include <cstdint>
#include <limits>

// The parsers never fail: they stop at the first unit that they cannot use, and a null text gives 0.
//
// The integer parsers skip white space, a sign and "0x" (even before decimal digits), and accept the digits of
// `UnicodeDigitValue`. A magnitude that overflows is clamped to the type's maximum before the sign is applied.

int32_t TextToInt(const wchar_t* text);
int64_t TextToInt64(const wchar_t* text);
int32_t HexTextToInt(const wchar_t* text);
uint64_t HexTextToUInt64(const wchar_t* text);

/// Takes both "." and "," for the point, whatever the locale. `maxUnits` does not limit an exponent. `consumed`
/// receives the number of units read, unless there was nothing but blanks and plus signs.
double TextToDouble(const wchar_t* text, int* consumed = nullptr, int maxUnits = std::numeric_limits<int>::max());

/// The value of a decimal digit in one of eighteen scripts, or -1.
int UnicodeDigitValue(wchar_t unit);
