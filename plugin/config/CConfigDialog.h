#pragma once

#include "toolkit/dialogs/VTOkCancelPopupWnd.h"

class VTCheckbox;

/// The plug-in's configuration, of which there is one setting: whether hybrid files are played with their
/// correction files. Each input source holds one, read when the source is made; a value stored later reaches only
/// sources made afterwards.
///
/// It is also the "WavPack Configuration" dialog, with one check box for the setting, for a caller that creates and
/// shows it; its OK stores the setting.
class CConfigDialog : public VTFixedSizeOkCancelPopupWnd {
public:
    VT_WINDOW_DELETE(CConfigDialog)

    static constexpr wchar_t kSettingsPath[] = L"Plugins\\Input\\CV";
    static constexpr wchar_t kUseCorrectionFiles[] = L"Use Correction Files";

    /// Reads the setting; without the tools module or its settings it is on.
    CConfigDialog();

    bool UsesCorrectionFiles() const { return m_useCorrectionFiles; }

    /// Stores the value held as 1 or 0; nothing happens without a settings section.
    void WriteSetting() const;

    VTString GetTitle() const override;
    /// Takes the value from the check box and stores it, then closes.
    void OnOK() override;
    void CreateControls(VTControlsWndFixedSizeLayout& layout) override;

    /// Null until the window has been created.
    VTCheckbox* GetCheckbox() const;

protected:
    bool m_useCorrectionFiles = true;
    VTTypedWndPtr<VTCheckbox> m_checkbox;
};
