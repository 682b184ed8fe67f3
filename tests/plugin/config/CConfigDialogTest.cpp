#include <gtest/gtest.h>

#include "plugin/config/CConfigDialog.h"
#include "tests/support/FakeSettings.h"
#include "tests/support/FakeTools.h"
#include "tests/support/LeakCheck.h"

namespace {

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
    EXPECT_EQ(settings.openSections, 0);
}

TEST(CConfigDialog, DeletesWholeThroughTheWindowTable) {
    const LeakCheck leaks;
    FakeTools tools;
    VTWnd* dialog = new CConfigDialog;
    EXPECT_EQ(dialog->DeleteSelf(IVTDeletable::kFreeMemory), nullptr);
}

TEST(CConfigDialog, IsOnWithoutSettings) {
    FakeTools tools;
    const CConfigDialog dialog;
    EXPECT_TRUE(dialog.UsesCorrectionFiles());
    dialog.WriteSetting();
}

}  // namespace
