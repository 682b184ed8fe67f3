/*
 * Paints buttons and check boxes into a memory buffer and judges them by single pixels. The
 * fixture puts a control into a look, PaintedPixel draws it over a background colour that the
 * controls are not expected to use, and the tests compare the colours that come back. One test
 * scans a pixel column to find where the box of a check box starts. Another swaps in a skin whose
 * element has no image and counts how often it is rendered.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/system/VTModuleLoader.h"
#include "tests/support/LeakCheck.h"
#include "tests/toolkit/controls/ControlsHost.h"
#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTCheckbox.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/WndServices.h"

namespace {

// A pixel that still has this colour after painting was not drawn on by the control.
constexpr COLORREF kBackground = RGB(255, 0, 255);
// Keeps the red, green and blue bytes only, so that a pixel can be compared with an RGB value,
// whose top byte is zero.
constexpr uint32_t kColourMask = 0xFFFFFF;

/// Paints `control` over the background, and answers the colour of one pixel.
COLORREF PaintedPixel(VTControlWnd& control, const POINT& pixel) {
    const RECT client = control.GetClientRect();
    CGDIBuffer buffer;
    // CLR_INVALID has all 32 bits set, so it cannot be mistaken for a masked pixel, which is at
    // most 0xFFFFFF.
    if (!buffer.Prepare(Width(client), Height(client), nullptr)) return CLR_INVALID;
    buffer.GetCanvas()->FillRect(client, kBackground, kOpaque);
    control.OnDraw(buffer, client, {});
    return buffer.GetCanvas()->GetPixel(pixel.x, pixel.y) & kColourMask;
}

/// Puts a control in each look in turn.
class LookTest : public testing::Test {
protected:
    void ShowLook(VTButtonBase& control, VisualState state) {
        const POINT outside{-10, -10};
        const POINT inside{2, 2};
        // The enabled and pressed flags go first, because UpdateState works out the look from them
        // together with the mouse position. The points are in the control's own coordinates, and
        // the mouse is inside for the Over look only.
        control.Enable(state != VisualState::Disabled);
        control.SetShowPressed(state == VisualState::Pressed);
        control.UpdateState(state == VisualState::Over ? inside : outside);
        // Ends this helper alone when it fails; the calling test still runs on.
        ASSERT_EQ(control.GetVisualState(), state);
    }

    static constexpr VisualState kLooks[] = {VisualState::Normal, VisualState::Over, VisualState::Pressed,
                                             VisualState::Disabled};

    // Declared first and therefore destroyed last, after the host and the log. The log must also
    // outlive the host, which is built with a reference to it.
    LeakCheck leaks;
    TestWindow::Log log;
    ControlsHost host{log};
};

TEST_F(LookTest, AButtonLooksDifferentInEachOfItsFourLooks) {
    const VTTypedWndPtr<VTButton> button = host.CreateButton(L"");
    button->SetWindowPos({0, 0, Scaled(80), Scaled(26)}, 0, {});
    // Inside the border, where no text is drawn.
    const POINT face{Scaled(5), Scaled(13)};
    // A set keeps equal colours once, so it reaches four entries only if no two looks share a
    // colour at this pixel.
    std::set<COLORREF> colours;
    for (const VisualState state : kLooks) {
        ShowLook(*button, state);
        const COLORREF colour = PaintedPixel(*button, face);
        EXPECT_NE(colour, kBackground) << static_cast<int>(state);
        colours.insert(colour);
    }
    EXPECT_EQ(colours.size(), std::size(kLooks));
}

TEST_F(LookTest, ACheckBoxLooksDifferentInEachLookTickedAndNot) {
    auto owned = MakeWindow<VTCheckbox>();
    owned->Create(&host, L"Tick");
    const VTTypedWndPtr<VTCheckbox> checkbox = host.AddOwnedControl(std::move(owned));
    IVTSkinElement* box = FindSkinElement(kSkinFrameSection, kSkinCheckBox, true);
    ASSERT_NE(box, nullptr);
    // The width serves as the height too, so the box is taken to be square.
    const int side = box->GetSize().cx;
    // As high as the box and the gap that a tall label leaves above it, so that the box lies at the same place
    // whether or not the label is taller than a line.
    checkbox->SetWindowPos({0, 0, Scaled(100), side + 2 * Scaled(2)}, 0, {});
    // In the upper half of the box, clear of the tick.
    const POINT inBox{side / 2, Scaled(2) + side / 4};
    std::set<COLORREF> colours;
    for (const VisualState state : kLooks) {
        // Each look is painted with both values, which must give 4 * 2 = 8 different colours in
        // all. A pair of looks that differ only when ticked would leave the set short.
        for (const int value : {VTCheckbox::kUnchecked, VTCheckbox::kChecked}) {
            checkbox->SetCheck(value);
            ShowLook(*checkbox, state);
            const COLORREF colour = PaintedPixel(*checkbox, inBox);
            EXPECT_NE(colour, kBackground) << static_cast<int>(state) << " " << value;
            colours.insert(colour);
        }
    }
    EXPECT_EQ(colours.size(), 2 * std::size(kLooks));
}

TEST_F(LookTest, AnUndecidedCheckBoxShowsTheTickFaintly) {
    auto owned = MakeWindow<VTCheckbox>();
    owned->Create(&host, L"");
    const VTTypedWndPtr<VTCheckbox> checkbox = host.AddOwnedControl(std::move(owned));
    IVTSkinElement* box = FindSkinElement(kSkinFrameSection, kSkinCheckBox, true);
    ASSERT_NE(box, nullptr);
    const int side = box->GetSize().cx;
    checkbox->SetWindowPos({0, 0, Scaled(100), side + 2 * Scaled(2)}, 0, {});
    const POINT inBox{side / 2, Scaled(2) + side / 4};

    // Indexed by the check value itself, so this relies on unchecked, checked and undecided being
    // 0, 1 and 2.
    std::array<COLORREF, 3> colours{};
    for (const int value : {VTCheckbox::kUnchecked, VTCheckbox::kChecked, VTCheckbox::kIndeterminate}) {
        checkbox->SetCheck(value);
        colours[value] = PaintedPixel(*checkbox, inBox);
    }
    // Strictly between: with ends of 10 and 200, 100 passes while 10 and 200 fail. Equal ends can
    // never pass, so unchecked and checked must differ in red and in green at this pixel.
    const auto between = [](int value, int a, int b) { return value > std::min(a, b) && value < std::max(a, b); };
    EXPECT_TRUE(between(GetRValue(colours[2]), GetRValue(colours[0]), GetRValue(colours[1])));
    EXPECT_TRUE(between(GetGValue(colours[2]), GetGValue(colours[0]), GetGValue(colours[1])));
    // The image is back at its own alpha.
    EXPECT_EQ(box->GetImage()->GetAlpha(), kOpaque);
}

TEST_F(LookTest, ACheckBoxStandsBesideAOneLineLabelInTheMiddleAndBesideTheFirstLineOfALongerOne) {
    IVTSkinElement* box = FindSkinElement(kSkinFrameSection, kSkinCheckBox, true);
    ASSERT_NE(box, nullptr);
    const int side = box->GetSize().cx;
    // Leaves clear room above a centred box, so that the middle and the first line are far apart.
    const int height = 4 * side;
    // The first row that the box paints, which may lie below the top of its image.
    const auto paintedTop = [&](const wchar_t* text) {
        auto owned = MakeWindow<VTCheckbox>();
        owned->Create(&host, text);
        const VTTypedWndPtr<VTCheckbox> checkbox = host.AddOwnedControl(std::move(owned));
        checkbox->SetWindowPos({0, 0, side + Scaled(120), height}, 0, {});
        const RECT client = checkbox->GetClientRect();
        CGDIBuffer buffer;
        // Stays 0 if the buffer cannot be prepared, and ends at the full height if the column
        // shows nothing but background.
        int top = 0;
        if (buffer.Prepare(Width(client), Height(client), nullptr)) {
            IVTCanvas& canvas = *buffer.GetCanvas();
            canvas.FillRect(client, kBackground, kOpaque);
            checkbox->OnDraw(buffer, client, {});
            while (top < height && (canvas.GetPixel(side / 2, top) & kColourMask) == kBackground) ++top;
        }
        // Each label gets a check box of its own, taken off the host again before the next one is
        // made.
        host.RemoveControl(checkbox);
        return top;
    };
    const int beside = paintedTop(L"One line");
    const int besideFirst = paintedTop(L"A label that is far too long for one line of so narrow a check box");
    // Reaching the full height would mean that no painted row was found, and the difference below
    // would say nothing.
    ASSERT_LT(beside, height);
    // Empty rows at the top of the box image count in both measurements and cancel out. With a
    // side of 13 at a scale of one, the height is 52, the centred box starts at 39 / 2 = 19 and
    // the other at 2, so the difference is 17.
    EXPECT_EQ(beside - besideFirst, (height - side) / 2 - Scaled(2));
}

TEST_F(LookTest, AButtonLabelIsDrawnInTheSkinsTextColour) {
    // U+2588 is the full block, which fills its character cell, so the pixel in the middle of the
    // label is plain text colour and not an edge blended with the face.
    const VTTypedWndPtr<VTButton> button = host.CreateButton(L"\x2588\x2588\x2588\x2588");
    button->SetWindowPos({0, 0, Scaled(80), Scaled(26)}, 0, {});
    ShowLook(*button, VisualState::Normal);
    const COLORREF text = button->GetTextColor(VisualState::Normal, L"Frame::Button");
    EXPECT_EQ(PaintedPixel(*button, {Scaled(40), Scaled(13)}), text);
}

/// A skin of someone else's may offer a valid element that has no picture of its own.
class PictureLessElement final : public IVTSkinElement {
public:
    bool IsValid() override { return true; }
    bool HasTransparency() override { return false; }
    // Counts its calls, which is how the test learns that the controls did draw with an element
    // whose GetImage answers null.
    bool Render(IVTCanvas* target, const RECT& area, int frame) override {
        ++rendered;
        return target->FillRect(area, RGB(frame, frame, frame), kOpaque);
    }
    SIZE* GetSize(SIZE* out) override {
        *out = {13, 13};
        return out;
    }
    int GetFrameCount() override { return 16; }
    IVTCanvas* GetImage() override { return nullptr; }

    int rendered = 0;
};

class PictureLessSkin final : public IVTSkin {
public:
    bool Load() override { return true; }
    void Activate(int) override {}
    // Answers the same element for any section and name, so the button and the check box add to
    // one counter.
    IVTSkinElement* GetElement(const wchar_t*, const wchar_t*, bool) override { return &element; }
    COLORREF GetColor(const wchar_t*, const wchar_t*, COLORREF defaultColour, bool, bool, int) override {
        return defaultColour;
    }
    IVTSkinPainter* GetPainter() override { return nullptr; }

    PictureLessElement element;
};

TEST_F(LookTest, ADimmedButtonAndAnUndecidedCheckBoxAreDrawnWithAnElementThatHasNoPicture) {
    PictureLessSkin skin;
    ToolsOverride tools;
    tools.skin = &skin;
    const VTTypedWndPtr<VTButton> button = host.CreateButton(L"");
    button->SetWindowPos({0, 0, Scaled(80), Scaled(26)}, 0, {});
    ShowLook(*button, VisualState::Disabled);
    // The colour is of no interest here; the call is made to run OnDraw.
    PaintedPixel(*button, {0, 0});

    auto owned = MakeWindow<VTCheckbox>();
    owned->Create(&host, L"");
    const VTTypedWndPtr<VTCheckbox> checkbox = host.AddOwnedControl(std::move(owned));
    checkbox->SetWindowPos({0, 0, Scaled(100), Scaled(20)}, 0, {});
    checkbox->SetCheck(VTCheckbox::kIndeterminate);
    PaintedPixel(*checkbox, {0, 0});
    // The button's frame, then the check box's two.
    EXPECT_EQ(skin.element.rendered, 3);
}

}  // namespace
