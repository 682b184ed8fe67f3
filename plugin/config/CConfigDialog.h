#pragma once

/// The plug-in's configuration, of which there is one setting: whether hybrid files are played with their
/// correction files. Each input source holds one, read when the source is made; a value stored later reaches only
/// sources made afterwards.
class CConfigDialog {
public:
    static constexpr const wchar_t* kSettingsPath = L"Plugins\\Input\\CV";
    static constexpr const wchar_t* kUseCorrectionFiles = L"Use Correction Files";

    /// Reads the setting; without the tools module or its settings it is on.
    CConfigDialog();
    virtual ~CConfigDialog() = default;
    CConfigDialog(const CConfigDialog&) = delete;
    CConfigDialog& operator=(const CConfigDialog&) = delete;

    bool UsesCorrectionFiles() const { return m_useCorrectionFiles; }

    /// Stores the value held as 1 or 0, as the dialog's OK does; nothing happens without a settings section.
    void WriteSetting() const;

protected:
    bool m_useCorrectionFiles = true;
};
