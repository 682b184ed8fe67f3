#include "foundation/text/TextToNumber.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "foundation/text/VTStringGlobals.h"

namespace {

/// The zeros of the blocks of ten digits, in ascending order.
constexpr wchar_t kDigitZeros[] = {
    0x0030,  // ASCII
    0x0660,  // Arabic-Indic
    0x06F0,  // Extended Arabic-Indic
    0x0966,  // Devanagari
    0x09E6,  // Bengali
    0x0A66,  // Gurmukhi
    0x0AE6,  // Gujarati
    0x0B66,  // Oriya
    0x0C66,  // Telugu
    0x0CE6,  // Kannada
    0x0D66,  // Malayalam
    0x0E50,  // Thai
    0x0ED0,  // Lao
    0x0F20,  // Tibetan
    0x1040,  // Myanmar
    0x17E0,  // Khmer
    0x1810,  // Mongolian
    0xFF10,  // Fullwidth
};

/// The first byte of a UTF-8 minus sign or dash, read as Latin-1.
constexpr wchar_t kMisreadMinus = 0xE2;
constexpr int kNoLimit = std::numeric_limits<int>::max();

int DigitValue(wchar_t unit) {
    if (unit >= L'A' && unit <= L'Z') return unit - L'A' + 10;
    if (unit >= L'a' && unit <= L'z') return unit - L'a' + 10;
    return UnicodeDigitValue(unit);
}

template <class Integer>
Integer ParseInteger(const wchar_t* text, int radix) {
    if (!text) return 0;
    while (IsSpace(*text)) ++text;
    const bool negative = *text == L'-';
    if (negative || *text == L'+') ++text;
    if (text[0] == L'0' && text[1] == L'x') text += 2;

    constexpr Integer kMax = std::numeric_limits<Integer>::max();
    Integer value = 0;
    for (int digit = DigitValue(*text); digit >= 0 && digit < radix; digit = DigitValue(*++text)) {
        if (value > (kMax - digit) / radix) {
            value = kMax;
            break;
        }
        value = value * radix + digit;
    }
    return negative ? 0 - value : value;
}

/// A run of decimal digits, of which as many are kept as 64 bits hold.
struct Digits {
    uint64_t value = 0;
    int kept = 0;
    int dropped = 0;
};

Digits ReadDigits(const wchar_t* text, int& position, int limit) {
    constexpr uint64_t kFull = std::numeric_limits<uint64_t>::max() / 10;
    Digits digits;
    for (; position < limit; ++position) {
        const int digit = UnicodeDigitValue(text[position]);
        if (digit < 0) break;
        if (digits.value >= kFull) {
            ++digits.dropped;
        } else {
            digits.value = digits.value * 10 + digit;
            ++digits.kept;
        }
    }
    return digits;
}

/// In extended precision, because the runtime's `pow` for doubles can be several last places off.
double PowerOfTen(double exponent) {
    return static_cast<double>(std::pow(10.0L, exponent));
}

bool IsExponentMark(wchar_t unit) {
    return unit == L'e' || unit == L'E';
}

/// A number up to its exponent mark: `value` * 10 ^ `scale`.
struct Mantissa {
    double value = 0;
    int scale = 0;
    int units = 0;
    bool hasExponent = false;
    /// There was nothing but blanks and plus signs.
    bool blank = false;

    double WithExponent(double exponent) const {
        return value == 0 ? value : value * PowerOfTen(std::trunc(exponent) + scale);
    }
};

/// Digits beyond 64 bits go into the scale, where an exponent can still make up for them.
Mantissa Combine(const Digits& whole, const Digits& fraction) {
    const auto wholeValue = static_cast<double>(whole.value);
    const auto fractionValue = static_cast<double>(fraction.value);
    if (whole.dropped > 0) return {.value = wholeValue, .scale = whole.dropped};
    if (whole.value == 0 && fraction.kept > std::numeric_limits<double>::max_exponent10) {
        return {.value = fractionValue, .scale = -fraction.kept};
    }
    return {.value = wholeValue + fractionValue / PowerOfTen(fraction.kept)};
}

Mantissa ReadMantissa(const wchar_t* text, int limit) {
    int position = 0;
    const auto next = [&] { return position < limit ? text[position] : L'\0'; };

    while (next() == L' ' || next() == L'+') ++position;
    if (next() == L'\0') return {.blank = true};
    const bool negative = next() == L'-' || next() == kMisreadMinus;
    if (negative) ++position;

    const Digits whole = ReadDigits(text, position, limit);
    Digits fraction;
    if (next() == L'.' || next() == L',') fraction = ReadDigits(text, ++position, limit);

    Mantissa mantissa = Combine(whole, fraction);
    if (negative) mantissa.value = -mantissa.value;
    mantissa.units = position;
    mantissa.hasExponent = IsExponentMark(next());
    return mantissa;
}

}  // namespace

int UnicodeDigitValue(wchar_t unit) {
    const wchar_t* nextBlock = std::ranges::upper_bound(kDigitZeros, unit);
    if (nextBlock == std::begin(kDigitZeros)) return -1;
    const int value = unit - nextBlock[-1];
    return value < 10 ? value : -1;
}

int32_t TextToInt(const wchar_t* text) {
    return ParseInteger<int32_t>(text, 10);
}

int64_t TextToInt64(const wchar_t* text) {
    return ParseInteger<int64_t>(text, 10);
}

int32_t HexTextToInt(const wchar_t* text) {
    return ParseInteger<int32_t>(text, 16);
}

uint64_t HexTextToUInt64(const wchar_t* text) {
    return ParseInteger<uint64_t>(text, 16);
}

// An exponent is a number of the same form and may have an exponent itself. The chain is walked to its end and then
// evaluated backwards, so that its length costs no stack.
double TextToDouble(const wchar_t* text, int* consumed, int maxUnits) {
    if (!text) return 0;
    Mantissa last = ReadMantissa(text, maxUnits);
    if (last.blank) return 0;

    const wchar_t* start = text;
    while (last.hasExponent) {
        start += last.units + 1;
        last = ReadMantissa(start, kNoLimit);
    }
    if (consumed) *consumed = static_cast<int>(start - text) + last.units;

    double value = last.WithExponent(0);
    while (start != text) {
        --start;
        while (start != text && !IsExponentMark(start[-1])) --start;
        value = ReadMantissa(start, kNoLimit).WithExponent(value);
    }
    return value;
}
