/*
 * Checks through the tools module that a skin element draws distinct frames, obeys its image's
 * alpha and grows with the DPI scale, and that unloading lets the modules go. Element and Scaler
 * look their object up again at each call, so they still work after a test has unloaded the
 * modules. Alpha, scale and settings.ini outlast a single call, so the tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "foundation/contracts/IVTSkin.h"
#include "foundation/contracts/IVTWindowServices.h"
#include "tests/standins/drawing/TestCanvas.h"
#include "tests/support/StandInDisplay.h"

namespace {

IVTSkinElement& Element(const wchar_t* name) {
    IVTSkin* skin = GetTools(/*load=*/true)->GetSkin(/*create=*/true);
    skin->Load();
    return *skin->GetElement(kSkinFrameSection, name, /*useDefault=*/true);
}

IVTDpiScaler& Scaler() {
    return *GetTools(/*load=*/true)->GetWindowServices(/*create=*/true)->GetDpiScaler(/*create=*/true);
}

/// The middle row of a frame, drawn on white.
std::vector<uint32_t> MiddleRow(IVTSkinElement& element, int frame) {
    const SIZE size = element.GetSize();
    const auto canvas = FilledCanvas(size.cx, size.cy, kWhite);
    EXPECT_TRUE(element.Render(canvas.get(), canvas->GetRect(), frame));
    std::vector<uint32_t> row(size.cx);
    for (int x = 0; x < size.cx; ++x) row[x] = canvas->GetPixel(x, size.cy / 2);
    return row;
}

TEST(Skin, EveryFrameLooksDifferent) {
    for (const auto& [name, frames] : {std::pair{+kSkinButton, 4u}, {+kSkinCheckBox, 8u}}) {
        IVTSkinElement& element = Element(name);
        std::set<std::vector<uint32_t>> looks;
        // The set drops equal rows, so two frames that look alike leave it one short, say 7 for
        // the check box's 8.
        for (int frame = 0; frame < element.GetFrameCount(); ++frame) looks.insert(MiddleRow(element, frame));
        EXPECT_EQ(looks.size(), frames) << name;
    }
}

TEST(Skin, RendersAtTheAlphaOfTheElementsImage) {
    IVTSkinElement& element = Element(kSkinCheckBox);
    // An invisible image must leave the canvas as it was filled: opaque white across the row.
    element.GetImage()->SetAlpha(0);
    EXPECT_EQ(MiddleRow(element, 1), std::vector(element.GetSize().cx, WithAlpha(kWhite)));
    element.GetImage()->SetAlpha(kOpaque);
}

TEST(DpiScale, LengthsSkinAndFontsGrowTogetherWhilePixelsStayPixels) {
    IVTDpiScaler& scaler = Scaler();
    const auto textWidth = [] { return GetFontFactory()->MeasureText(L"Correction files", nullptr, 0, INT_MAX).cx; };
    const ScopedDpiScale single(1);
    // Measured while the scale is still 1, as the base for the doubled width below.
    const int singleWidth = textWidth();

    const ScopedDpiScale twice(2);
    EXPECT_EQ(scaler.Scale(8), 16);
    EXPECT_EQ(scaler.Scale(16, DpiDirection::LogicalToDesign), 8);
    EXPECT_EQ(Element(kSkinCheckBox).GetSize().cx, 32);
    EXPECT_NEAR(textWidth(), 2 * singleWidth, singleWidth / 5.0);
    RECT rect{0, 0, 30, 40};
    scaler.RectToPhysical(rect, DpiSpace::Client);
    EXPECT_EQ(rect.right, 30);
}

TEST(DpiScale, IsReadFromTheSettingsWhenTheModuleStarts) {
    const auto restartWith = [](const wchar_t* scale) {
        // The scale is read at start, so the old modules must go first; the next Scaler() call
        // loads them afresh with the new setting.
        VTModuleLoader::GetInstance().UnloadAll(/*moduleExit=*/true);
        WritePrivateProfileStringW(L"Display", L"Scale", scale, (GetModuleFolder(nullptr) + L"settings.ini").GetText());
    };
    restartWith(L"1.5");
    // 3 * 1.5 is 4.5, which rounds up to 5.
    EXPECT_EQ(Scaler().Scale(3), 5);
    // A null value deletes the key, so later tests do not inherit 1.5.
    restartWith(nullptr);
}

TEST(Skin, LetsGoOfTheImageModuleWhenTheModulesAreUnloaded) {
    MiddleRow(Element(kSkinButton), 0);
    VTModuleLoader::GetInstance().UnloadAll(/*moduleExit=*/true);
    EXPECT_EQ(GetModuleHandleW(L"VTImage.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleW(CORVEL_TOOLS_MODULE), nullptr);
}

}  // namespace
