/*
 * Checks that the theme's colours for separate uses differ from each other, by collecting them in
 * a set that drops duplicates.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/contracts/IVTProductInfo.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/system/VTModuleLoader.h"

namespace {

TEST(Theme, TheProductInformationAnswersAColourOfItsOwnForEachUse) {
    IVTProductInfo* info = GetTools(/*load=*/true)->GetProductInfo(/*create=*/true);
    ASSERT_NE(info, nullptr);
    const int uses[] = {
        kThemeText,           kThemeEdgeHighlight, kThemeEdgeShadow, kThemeDialogBackground, kThemeStaticDisabledText,
        kThemeStaticHoverText};
    std::set<COLORREF> colours;
    for (const int use : uses) colours.insert(info->GetColor(use, 0));
    EXPECT_EQ(colours.size(), std::size(uses)) << "an etched line needs a light and a dark edge on the dialog's grey";
    // Static text shares the plain text colour, which is why it is not among the uses above: it
    // would leave the set one short.
    EXPECT_EQ(info->GetColor(kThemeStaticText, 0), info->GetColor(kThemeText, 0));
}

}  // namespace
