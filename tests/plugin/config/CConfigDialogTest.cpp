/*
 * Checks how the dialog object reads and writes its one setting, without opening a window. The
 * dialogs are not handed the settings, so each test sets up its fake before it makes a dialog. A
 * value changed in the fake is read by a new dialog, not by one that exists already.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/config/CConfigDialog.h"
#include "tests/support/FakeSettings.h"
#include "tests/support/FakeTools.h"
#include "tests/support/LeakCheck.h"

namespace {

/// Settings that refuse every section while `refusing` holds.
class RefusingSettings final : public FakeSettings {
public:
    IVTSettingsSection* OpenSettings(const wchar_t* path, int reserved1, int reserved2) override {
        if (!refusing) return FakeSettings::OpenSettings(path, reserved1, reserved2);
        refused.emplace_back(path);
        return nullptr;
    }

    // Holds from the start; a test clears it to reach the stored values.
    bool refusing = true;
    std::vector<std::wstring> refused;
};

TEST(CConfigDialog, ReadsAnyValueButZeroAsOnAndWritesOne) {
    FakeSettings settings;
    FakeSettings::Values& section = settings.sections[CConfigDialog::kSettingsPath];
    EXPECT_TRUE(CConfigDialog().UsesCorrectionFiles()) << "on by default";
    section[CConfigDialog::kUseCorrectionFiles] = 0;
    EXPECT_FALSE(CConfigDialog().UsesCorrectionFiles());
    section[CConfigDialog::kUseCorrectionFiles] = 5;
    CConfigDialog dialog;
    EXPECT_TRUE(dialog.UsesCorrectionFiles());
    dialog.WriteSetting();
    EXPECT_EQ(std::get<int>(section[CConfigDialog::kUseCorrectionFiles]), 1);
    // Each section opened for reading or writing has been closed again.
    EXPECT_EQ(settings.openSections, 0);
}

// The deletion goes through a base class pointer, as a holder of a plain window would do it.
// `leaks` is declared first and so is destroyed last, after the tools.
TEST(CConfigDialog, DeletesWholeThroughTheWindowTable) {
    const LeakCheck leaks;
    FakeTools tools;
    VTWnd* dialog = new CConfigDialog;
    EXPECT_EQ(dialog->DeleteSelf(IVTDeletable::kFreeMemory), nullptr);
}

TEST(CConfigDialog, IsOnWithoutSettingsAndWritesNothing) {
    RefusingSettings settings;
    // A stored zero reads as off, so an answer of on can only be the default.
    settings.sections[CConfigDialog::kSettingsPath][CConfigDialog::kUseCorrectionFiles] = 0;
    const CConfigDialog dialog;
    EXPECT_TRUE(dialog.UsesCorrectionFiles());
    dialog.WriteSetting();
    const std::wstring section = CConfigDialog::kSettingsPath;
    EXPECT_EQ(settings.refused, (std::vector{section, section})) << "the reading, then the writing";

    settings.refusing = false;
    EXPECT_FALSE(CConfigDialog().UsesCorrectionFiles()) << "the refused write has stored nothing";
}

}  // namespace
