#pragma once

#include <atomic>

#include "foundation/contracts/IVTWindowServices.h"

/// One scale for all monitors: "Scale" in the section "Display" of settings.ini (for example 1.5), or else the DPI
/// that Windows reports.
class DpiScaler final : public IVTDpiScaler {
public:
    DpiScaler();

    /// Answers the scale that held before.
    double ExchangeScale(double scale);

    double GetScale() override { return m_scale; }
    int Scale(int length, DpiDirection direction) override;
    void PointToLogical(POINT&, DpiSpace) override {}
    void RectToLogical(RECT&, DpiSpace) override {}
    void RectToPhysical(RECT&, DpiSpace) override {}

private:
    std::atomic<double> m_scale = 1;
};
