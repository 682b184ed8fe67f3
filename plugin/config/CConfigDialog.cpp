#include "plugin/config/CConfigDialog.h"

#include "foundation/system/VTSettings.h"

namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;

}  // namespace

CConfigDialog::CConfigDialog() {
    const VTSettings settings(kSettingsPath);
    m_useCorrectionFiles = settings.GetInt(kUseCorrectionFiles, kOn) != kOff;
}

void CConfigDialog::WriteSetting() const {
    VTSettings settings(kSettingsPath);
    settings.SetInt(kUseCorrectionFiles, m_useCorrectionFiles ? kOn : kOff);
}
