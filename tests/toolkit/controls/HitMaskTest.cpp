/*
 * Checks that a button whose skin image carries a mask frame is hit only where that mask is
 * painted. A skin made for the test answers one element for the button's name; the test parameter
 * sets its frame count, and its mask frame fills just the left half. The skin is set in
 * ToolsOverride before the button is created. The button is then asked through HitTest and again
 * by a press and release sent through the host, and both must agree.
 */
#include <gtest/gtest.h>

#include "foundation/system/VTModuleLoader.h"
#include "tests/support/LeakCheck.h"
#include "tests/toolkit/controls/ControlsHost.h"
#include "toolkit/controls/VTButton.h"

namespace {

constexpr RECT kButtonRect{10, 10, 110, 40};

/// A button image with a hit mask that lets the mouse through on the right half.
class MaskedElement final : public IVTSkinElement {
public:
    // One pixel of canvas is enough, because Render fills the target itself and does not read the
    // image.
    explicit MaskedElement(int frames) : m_frames(frames), m_image(CreateCanvas()) { m_image->Create(1, 1); }

    bool IsValid() override { return true; }
    bool HasTransparency() override { return true; }
    bool Render(IVTCanvas* target, const RECT& area, int frame) override {
        if (frame != kSkinHitMaskFrame) return target->FillRect(area, RGB(200, 200, 200), kOpaque);
        RECT left = area;
        left.right = (area.left + area.right) / 2;
        return target->FillRect(left, RGB(0, 0, 0), kOpaque);
    }
    SIZE* GetSize(SIZE* out) override {
        *out = {75, 23};
        return out;
    }
    int GetFrameCount() override { return m_frames; }
    IVTCanvas* GetImage() override { return m_image.get(); }

private:
    int m_frames;
    VTOwned<IVTCanvas> m_image;
};

class MaskedSkin final : public IVTSkin {
public:
    explicit MaskedSkin(int frames) : m_button(frames) {}

    bool Load() override { return true; }
    void Activate(int) override {}
    IVTSkinElement* GetElement(const wchar_t*, const wchar_t* name, bool) override {
        // The name is compared without regard to case, and a null name or another name gets no
        // element.
        return name && lstrcmpiW(name, kSkinButton) == 0 ? &m_button : nullptr;
    }
    COLORREF GetColor(const wchar_t*, const wchar_t*, COLORREF defaultColour, bool, bool, int) override {
        return defaultColour;
    }
    IVTSkinPainter* GetPainter() override { return nullptr; }

private:
    MaskedElement m_button;
};

struct MaskCase {
    int frames;
    bool rightHalfHits;
};

class HitMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(HitMaskTest, OnlyTheOpaquePartOfAMaskFrameIsHit) {
    LeakCheck leaks;
    MaskedSkin skin(GetParam().frames);
    ToolsOverride tools;
    tools.skin = &skin;
    TestWindow::Log log;
    ControlsHost host(log);
    const VTTypedWndPtr<VTButton> button = host.CreateButton(L"");
    button->SetWindowPos(kButtonRect, 0, {});
    host.Listen(*button);

    // Both points are in the button's own coordinates. It is 100 wide, so the mask ends at 50,
    // with 10 before it and 90 beyond.
    const POINT leftHalf{10, 15};
    const POINT rightHalf{90, 15};
    EXPECT_TRUE(button->HitTest(leftHalf, InputKind::Click));
    EXPECT_EQ(button->HitTest(rightHalf, InputKind::Click), GetParam().rightHalfHits);

    // A press where the mask lets the mouse through does not reach the button.
    const POINT inHost{kButtonRect.left + rightHalf.x, kButtonRect.top + rightHalf.y};
    // In host coordinates the point is {10 + 90, 10 + 15} = {100, 25}, still inside the button's
    // rectangle, so only the mask can keep the press away.
    host.OnLButtonDown(inHost);
    host.OnLButtonUp(inHost);
    EXPECT_EQ(host.CountHeard(CallbackCode::Activated), GetParam().rightHalfHits ? 1 : 0);
}

// Four frames are the looks alone; a fifth is the mask.
INSTANTIATE_TEST_SUITE_P(FrameCounts, HitMaskTest, testing::Values(MaskCase{4, true}, MaskCase{5, false}));

}  // namespace
