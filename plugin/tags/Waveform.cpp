#include "plugin/tags/Waveform.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "foundation/text/TextToNumber.h"
#include "foundation/text/VTStringArray.h"

namespace {

constexpr double kScale = 65536;
constexpr int kDecimals = 4;
constexpr wchar_t kSeparator[] = L";";

/// Toward zero, with what lies beyond the type's range held at its ends.
int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= INT32_MIN) return INT32_MIN;
    if (value >= INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

VTString WaveformToText(std::string_view values) {
    VTString text;
    VTString level;
    for (size_t at = 0; at + 1 < values.size(); at += 2) {
        const auto value =
            static_cast<int16_t>(static_cast<uint8_t>(values[at]) | static_cast<uint8_t>(values[at + 1]) << CHAR_BIT);
        level.SetDouble(value / kScale, kDecimals, /*fixed=*/false, /*width=*/0, kDoubleNoLeadingZero);
        if (at > 0) text += kSeparator;
        text += level;
    }
    return text;
}

std::string WaveformFromText(const wchar_t* text) {
    VTStringArray levels;
    levels.Split(text, kSeparator, /*trim=*/false);
    std::string values;
    for (const VTString& level : levels) {
        const auto value = static_cast<uint16_t>(TruncateToInt32(TextToDouble(level.GetText()) * kScale));
        values += static_cast<char>(value & UCHAR_MAX);
        values += static_cast<char>(value >> CHAR_BIT);
    }
    return values;
}
