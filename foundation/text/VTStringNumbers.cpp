#include <algorithm>
#include <cmath>

#include "foundation/text/NumberToText.h"
#include "foundation/text/VTString.h"

namespace {

constexpr int kMaxDecimals = 16;
constexpr int kDoubleBufferSize = 256;
/// After this many units of integer part, the fraction is left out.
constexpr int kLongestIntegerWithFraction = 192;
constexpr double kInt64Limit = 0x1p63;

/// A magnitude as `whole` + `fraction` / 10 ^ `decimals`.
struct Decimal {
    int64_t whole;
    int64_t fraction;
    int decimals;
};

Decimal RoundToDecimals(double magnitude, int maxDecimals, bool fixed) {
    double whole = 0;
    const double fraction = std::modf(magnitude, &whole);

    // One digit more than is wanted, to round by, unless the fraction comes out even before.
    int decimals = 0;
    int64_t scale = 1;
    double scaled = fraction;
    for (; decimals <= maxDecimals && scaled != std::trunc(scaled); ++decimals) {
        scale *= 10;
        scaled = fraction * static_cast<double>(scale);
    }
    Decimal result{static_cast<int64_t>(whole), static_cast<int64_t>(scaled), decimals};

    if (decimals > maxDecimals) {
        result.fraction = (result.fraction + 5) / 10;
        result.decimals = maxDecimals;
        scale /= 10;
    }
    const bool carries = result.fraction >= scale;
    if (carries) {
        ++result.whole;
        result.fraction = 0;
    }

    if (fixed) {
        for (; result.decimals < maxDecimals; ++result.decimals) result.fraction *= 10;
    } else if (!carries) {
        for (; result.decimals > 0 && result.fraction % 10 == 0; --result.decimals) result.fraction /= 10;
    }
    return result;
}

}  // namespace

VTString VTString::FromInt(int32_t value) {
    return FromInt64(value);
}

VTString VTString::FromInt64(int64_t value) {
    VTString text;
    text.SetInt(value);
    return text;
}

VTString VTString::FromUInt(uint32_t value, int radix) {
    wchar_t digits[kNumberBufferSize];
    int length = 0;
    AppendUnsigned(digits, length, value, /*minDigits=*/0, radix, /*flags=*/0);
    return VTString(std::wstring_view(digits, length));
}

void VTString::SetInt(int64_t value, int minDigits, int radix) {
    wchar_t* buffer = GetBuffer(kNumberBufferSize, /*exact=*/true, /*keepContents=*/false);
    int length = 0;
    FormatInt(buffer, kNumberBufferSize - 1, length, value, minDigits, radix, /*flags=*/0);
    ReleaseBuffer(length);
}

void VTString::SetDigit(int digit) {
    const wchar_t unit = static_cast<uint8_t>(L'0' + static_cast<unsigned>(digit));
    SetText(&unit, 1);
}

void VTString::SetDouble(double value, int decimals, bool fixed, int width, int flags) {
    if (std::isnan(value) || std::abs(value) >= kInt64Limit) return Assign(L"?");

    const bool allDecimals = decimals < 0;
    const bool padded = fixed && !(allDecimals && value == std::trunc(value));
    const int maxDecimals = allDecimals ? kMaxDecimals : std::min(decimals, kMaxDecimals);
    const Decimal number = RoundToDecimals(std::abs(value), maxDecimals, padded);
    const wchar_t point = flags & kDoubleInvariantPoint ? L'.' : GetDecimalSeparator();

    wchar_t* buffer = GetBuffer(kDoubleBufferSize, /*exact=*/false, /*keepContents=*/false);
    int length = 0;
    if (value < 0 || flags & kDoublePlusSign) buffer[length++] = value < 0 ? L'-' : L'+';
    if (number.whole != 0 || number.decimals == 0 || !(flags & kDoubleNoLeadingZero)) {
        FormatInt(buffer, kDoubleBufferSize, length, number.whole, width, /*radix=*/10, /*flags=*/0);
    }
    if (number.decimals > 0 && length < kLongestIntegerWithFraction) {
        buffer[length++] = point;
        FormatInt(buffer, kDoubleBufferSize, length, number.fraction, number.decimals, /*radix=*/10, /*flags=*/0);
    }
    ReleaseBuffer(length);
}
