/*
 * Keeps one scale factor, from the settings or else from the system's DPI, and converts lengths
 * with it in both directions.
 */
#include "standins/tools/DpiScaler.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/text/TextToNumber.h"
#include "standins/tools/SettingsFile.h"

namespace {

constexpr double kSmallestScale = 0.5;
constexpr double kLargestScale = 8;

}  // namespace

DpiScaler::DpiScaler() {
    const double setting = TextToDouble(ReadSetting(L"Display", L"Scale").GetText());
    // A missing or unusable setting falls back to the DPI; 144 over 96 gives 1.5.
    ExchangeScale(setting > 0 ? setting : static_cast<double>(GetDpiForSystem()) / USER_DEFAULT_SCREEN_DPI);
}

double DpiScaler::ExchangeScale(double scale) {
    return m_scale.exchange(std::clamp(scale, kSmallestScale, kLargestScale));
}

int DpiScaler::Scale(int length, DpiDirection direction) {
    const double scaled = direction == DpiDirection::DesignToLogical ? length * m_scale : length / m_scale;
    // Clamped before the cast, because converting a double outside int's range is undefined.
    return static_cast<int>(std::clamp<double>(std::round(scaled), INT_MIN, INT_MAX));
}
