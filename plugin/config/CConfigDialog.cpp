/*
 * Holds one on/off setting and shows it as a check box. The constructor reads the stored value,
 * CreateControls puts it into the box, and OnOK takes it back from there and stores it before the
 * dialog closes.
 */
#include "plugin/config/CConfigDialog.h"

#include <utility>

#include "foundation/system/VTSettings.h"
#include "foundation/text/TranslateText.h"
#include "toolkit/controls/VTCheckbox.h"

namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;

constexpr wchar_t kTitle[] = L"WavPack Configuration";
constexpr wchar_t kCheckboxText[] = L"Use correction files (.wvc) for lossless hybrid playback";

}  // namespace

CConfigDialog::CConfigDialog() {
    const VTSettings settings(kSettingsPath);
    // Any stored number except 0 counts as on, and so does a missing one.
    m_useCorrectionFiles = settings.GetInt(kUseCorrectionFiles, kOn) != kOff;
}

void CConfigDialog::WriteSetting() const {
    VTSettings settings(kSettingsPath);
    settings.SetInt(kUseCorrectionFiles, m_useCorrectionFiles ? kOn : kOff);
}

VTString CConfigDialog::GetTitle() const {
    return TranslateText(kTitle);
}

void CConfigDialog::CreateControls(VTControlsWndFixedSizeLayout& layout) {
    auto checkbox = MakeWindow<VTCheckbox>();
    checkbox->Create(this, TranslateText(kCheckboxText));
    checkbox->SetCheck(m_useCorrectionFiles ? VTCheckbox::kChecked : VTCheckbox::kUnchecked);
    m_checkbox = AddOwnedControl(std::move(checkbox));
    LayoutTop(m_checkbox, layout, kDefaultSpacing);
}

VTCheckbox* CConfigDialog::GetCheckbox() const {
    return m_checkbox.Get();
}

void CConfigDialog::OnOK() {
    // Without a check box, the value already held is stored as it is.
    if (m_checkbox) m_useCorrectionFiles = m_checkbox->GetCheck() != VTCheckbox::kUnchecked;
    WriteSetting();
    CloseWithResult(kResultOK);
}
