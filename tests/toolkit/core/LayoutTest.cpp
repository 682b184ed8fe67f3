/*
 * Checks how a host window lays out its controls, using exact numbers in a room of 300 x 200. A
 * layout helper carries the area that remains, and each layout call places one control at an edge
 * of it and moves that edge inwards, so the order of the calls decides where controls land. Labels
 * attached to a control are placed together with it and take their share from its area. The last
 * test checks the ideal size of buttons, which the layout uses as its default height.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/contracts/IVTFont.h"
#include "foundation/contracts/IVTSkin.h"
#include "foundation/system/VTModuleLoader.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StandInDisplay.h"
#include "tests/toolkit/support/TestWindow.h"
#include "toolkit/core/ButtonMetrics.h"

namespace {

constexpr RECT kRoom{0, 0, 300, 200};

// A request of -1 takes the whole room, and a smaller one is centred: 40 in 100 starts at 30. Too
// large a request is cut in each direction on its own, unless keepAspect scales 200 x 100 to 100 x
// 50, or noShrink lets it stick out from -50 to 150. A zero in the request or the room gives no
// usable ratio, and the whole room results. In the last case the middle is -5 / 2 = -2 and half
// the width 3 / 2 = 1, both cut towards zero, so the left edge is -3.
TEST(CentreRect, FitsTheRequestIntoWhatRemains) {
    struct Case {
        SIZE request;
        bool noShrink;
        bool keepAspect;
        RECT room;
        RECT expected;
    };
    const Case cases[] = {
        {{-1, -1}, false, false, {10, 20, 110, 70}, {10, 20, 110, 70}},
        {{40, 20}, false, false, {0, 0, 100, 100}, {30, 40, 70, 60}},
        {{200, 100}, false, true, {0, 0, 100, 100}, {0, 25, 100, 75}},
        {{200, 100}, false, false, {0, 0, 100, 100}, {0, 0, 100, 100}},
        {{200, 100}, true, false, {0, 0, 100, 100}, {-50, 0, 150, 100}},
        {{200, 0}, false, true, {0, 0, 100, 100}, {0, 0, 100, 100}},
        {{200, 100}, false, true, {0, 0, 0, 100}, {0, 0, 0, 100}},
        {{3, 3}, false, false, {-5, -5, 0, 0}, {-3, -3, 0, 0}},
    };
    for (const Case& test : cases) {
        const CLayoutHelper layout(test.room);
        EXPECT_EQ(layout.CentreRect(test.request.cx, test.request.cy, 0, test.noShrink, test.keepAspect), test.expected)
            << test.request.cx << "x" << test.request.cy;
    }
}

/// A created host of 300 x 200 with one control, at a scale of 1.
class LayoutTest : public testing::Test {
protected:
    LayoutTest() {
        host.control = false;
        // The host comes first because the control is created as its child.
        host.CreateTopLevel(kRoom);
        control.Create(&host, {});
    }

    LeakCheck leaks;
    TestWindow::Log log;
    TestWindow host{"host", log};
    // Declared after the host and so destroyed before it, while its parent still exists.
    TestWindow control{"control", log};
};

TEST_F(LayoutTest, EachPrimitiveCutsTheControlOffOneEdge) {
    enum class Edge { Left, Right, Top, Centre };
    struct Case {
        Edge edge;
        SIZE ideal;
        int spacing;
        VerticalMode mode;
        RECT placed;
        RECT remaining;
    };
    // The height depends on the font, so the expected values use it as a variable and not as a
    // fixed number.
    const int buttonHeight = GetDefaultButtonHeight();
    // A width of -1 takes all 300, and the gap is still added, so the remaining left edge of 308
    // lies beyond the right one. Too large a size is cut to the room. A height of -1 means the
    // default button height, while a height of 0 places nothing and uses up no gap. The default
    // spacing is 8.
    const Case cases[] = {
        {Edge::Left, {50, 20}, kDefaultSpacing, VerticalMode::Fill, {0, 0, 50, 200}, {58, 0, 300, 200}},
        {Edge::Left, {-1, 20}, 8, VerticalMode::Fill, {0, 0, 300, 200}, {308, 0, 300, 200}},
        {Edge::Left, {500, 20}, 0, VerticalMode::Fill, {0, 0, 300, 200}, {300, 0, 300, 200}},
        {Edge::Left, {50, 20}, kHelperSpacing, VerticalMode::Top, {0, 0, 50, 20}, {55, 0, 300, 200}},
        {Edge::Left, {50, 20}, 0, VerticalMode::Centre, {0, 90, 50, 110}, {50, 0, 300, 200}},
        {Edge::Left, {50, 300}, 0, VerticalMode::Centre, {0, 0, 50, 200}, {50, 0, 300, 200}},
        {Edge::Right, {50, 20}, 8, VerticalMode::Fill, {250, 0, 300, 200}, {0, 0, 242, 200}},
        {Edge::Right, {50, 20}, kHelperSpacing, VerticalMode::Fill, {250, 0, 300, 200}, {0, 0, 245, 200}},
        {Edge::Top, {50, 20}, kDefaultSpacing, VerticalMode::Fill, {0, 0, 300, 20}, {0, 28, 300, 200}},
        {Edge::Top, {50, -1}, 0, VerticalMode::Fill, {0, 0, 300, buttonHeight}, {0, buttonHeight, 300, 200}},
        {Edge::Top, {50, 0}, 8, VerticalMode::Fill, {}, kRoom},
        // The helper's spacing is only a large gap here, which ends at the end of the range.
        {Edge::Top, {50, 20}, kHelperSpacing, VerticalMode::Fill, {0, 0, 300, 20}, {0, INT_MAX, 300, 200}},
        {Edge::Centre, {50, 20}, 0, VerticalMode::Fill, kRoom, kRoom},
    };
    for (const Case& test : cases) {
        control.SetIdealSize(test.ideal);
        // A rectangle that no case expects, so a call that places nothing where it should is
        // noticed.
        control.rect_ = {1, 1, 2, 2};
        // The gap of 5 replaces kHelperSpacing for the left and right edges, which is why 55 and
        // 245 are expected where 8 would give 58 and 242.
        CLayoutHelper layout(kRoom, /*gap=*/5);
        switch (test.edge) {
            // Only this call takes the vertical mode, so the mode in the other cases has no
            // effect.
            case Edge::Left: host.LayoutLeft(&control, layout, test.spacing, test.mode); break;
            case Edge::Right: host.LayoutRight(&control, layout, test.spacing); break;
            case Edge::Top: host.LayoutTop(&control, layout, test.spacing); break;
            case Edge::Centre: host.LayoutCentre(&control, layout); break;
        }
        // The position in the table identifies a failing case. It works only because the loop
        // variable is a reference into the array.
        const int index = static_cast<int>(&test - cases);
        EXPECT_EQ(control.rect_, test.placed) << index;
        EXPECT_EQ(layout.remaining, test.remaining) << index;
    }
}

TEST_F(LayoutTest, APassNeedsACreatedWindowAndAtFirstAnArea) {
    // It is never created, so Relayout does nothing and the request for a layout stays pending.
    TestWindow idle("idle", log);
    idle.InvalidateLayout();
    idle.Relayout(&kRoom);
    EXPECT_EQ(idle.GetLayoutCount(), 0);
    EXPECT_TRUE(idle.IsLayoutInvalid());

    const RECT empty{};
    host.InvalidateLayout();
    // Before the first pass an empty area is refused, as there is nothing sensible to lay out yet.
    host.Relayout(&empty);
    EXPECT_EQ(host.GetLayoutCount(), 0);
    host.Relayout();
    EXPECT_EQ(host.GetLayoutCount(), 1);
    EXPECT_FALSE(host.IsLayoutInvalid());
    // After a first pass has taken place, an empty area is laid out like any other, so the count
    // rises to 2.
    host.Relayout(&empty);
    EXPECT_EQ(host.GetLayoutCount(), 2);

    // A control that wants a layout makes its host want one.
    control.InvalidateLayout();
    EXPECT_TRUE(host.IsLayoutInvalid());
}

TEST_F(LayoutTest, AFixedSizeColumnGrowsItsWindowByWhatWasPlaced) {
    SIZE client{100, 50};
    // A margin of 8 on each side adds 16 in both directions. The result is also written back into
    // the client size that was passed in.
    EXPECT_EQ(host.GetWindowSizeForClient(client, /*addMargins=*/true, /*scaled=*/false), (SIZE{116, 66}));
    EXPECT_EQ(client, (SIZE{116, 66}));

    host.SetIdealSize(kNoSize);
    {
        VTControlsWndFixedSizeLayout layout;
        host.InitFixedSizeLayout(layout, 200);
        // The column starts inside the margin of 8 and is given far more height than it needs, so
        // the placing itself never runs out of room.
        EXPECT_EQ(layout.outer, (RECT{8, 8, 208, 8 + 65536}));
        EXPECT_EQ(layout.spacing, 8);
        // The width is known at once: 200 for the column plus the two margins of 8.
        EXPECT_EQ(host.GetIdealSizeMember().cx, 216);
    }
    // Nothing was placed, and the gap after the last control still comes off.
    EXPECT_EQ(host.GetIdealSizeMember().cy, -8);

    host.SetIdealSize(kNoSize);
    control.SetIdealSize({50, 20});
    {
        VTControlsWndFixedSizeLayout layout;
        host.InitFixedSizeLayout(layout, 200);
        host.LayoutTop(&control, layout);
        host.LayoutTop(&control, layout);
    }
    // The controls lie at 8 to 28 and 36 to 56, and the remaining area starts at 64. Taking off
    // the top margin of 8 and the last gap of 8 leaves 48, which is 20 + 8 + 20.
    EXPECT_EQ(host.GetIdealSizeMember().cy, 48);
    // The second placement of the same control overwrote the first. The width is that of the
    // column, not the ideal 50.
    EXPECT_EQ(control.rect_, (RECT{8, 36, 208, 56}));
}

TEST_F(LayoutTest, LabelsOfOneColumnShareItsWidth) {
    TestWindow second("second", log);
    TestWindow narrow("narrow", log);
    TestWindow wide("wide", log);
    second.Create(&host, {});
    narrow.Create(&host, {});
    wide.Create(&host, {});
    control.SetIdealSize({100, 20});
    second.SetIdealSize({100, 20});
    narrow.SetIdealSize({30, 16});
    wide.SetIdealSize({60, 16});
    // NewColumn opens a column and Column joins the one that is open, so both labels share the
    // larger width of 60.
    host.AttachLabel(&control, &narrow, LabelKind::NewColumn);
    host.AttachLabel(&second, &wide, LabelKind::Column);

    // The control's own label is only 30 wide, but the width of the column counts.
    EXPECT_EQ(host.GetPreferredWidth(&control), 100 + 8 + 60);
    CLayoutHelper layout(kRoom);
    host.LayoutTop(&control, layout, 8);
    host.LayoutTop(&second, layout, 8);
    // The label keeps its own size and is centred on the 20 high control: (20 - 16) / 2 = 2. The
    // control starts at 60 + 8 = 68 all the same.
    EXPECT_EQ(narrow.rect_, (RECT{0, 2, 30, 18}));
    EXPECT_EQ(control.rect_, (RECT{68, 0, 300, 20}));
    EXPECT_EQ(wide.rect_, (RECT{0, 30, 60, 46}));
    EXPECT_EQ(second.rect_, (RECT{68, 28, 300, 48}));

    // Removing a control takes its labels out of the host.
    EXPECT_TRUE(host.RemoveControl(&control));
    EXPECT_EQ(host.FindControl(&narrow), -1);
    // With the first control and its label gone, only the second control stands before this label.
    EXPECT_EQ(host.FindControl(&wide), 1);
}

TEST_F(LayoutTest, AKindOneLabelStartsANewColumnAndATallControlsLabelTakesItsHeight) {
    TestWindow second("second", log);
    TestWindow tall("tall", log);
    TestWindow wide("wide", log);
    TestWindow narrow("narrow", log);
    TestWindow alone("alone", log);
    for (TestWindow* window : {&second, &tall, &wide, &narrow, &alone}) window->Create(&host, {});
    control.SetIdealSize({100, 20});
    second.SetIdealSize({100, 20});
    tall.SetIdealSize({100, 100});
    wide.SetIdealSize({60, 16});
    narrow.SetIdealSize({30, 16});
    alone.SetIdealSize({20, 16});
    // Column works for the first label too: with no column open it begins one, which the next
    // label joins.
    host.AttachLabel(&control, &wide, LabelKind::Column);
    host.AttachLabel(&second, &narrow, LabelKind::Column);
    host.AttachLabel(&tall, &alone, LabelKind::NewColumn);

    CLayoutHelper layout(kRoom);
    for (TestWindow* placed : {&control, &second, &tall}) host.LayoutTop(placed, layout, 0);
    EXPECT_EQ(second.rect_, (RECT{68, 20, 300, 40}));
    // Beside a control 100 high the label is stretched from 40 to 140 and not centred at its own
    // 16.
    EXPECT_EQ(alone.rect_, (RECT{0, 40, 20, 140}));
    // The new column knows only its own label, so the control starts at 20 + 8 = 28 and not at 68.
    EXPECT_EQ(tall.rect_, (RECT{28, 40, 300, 140}));
    EXPECT_EQ(host.GetPreferredWidth(&second), 100 + 8 + 60);
    EXPECT_EQ(host.GetPreferredWidth(&tall), 100 + 8 + 20);
}

TEST_F(LayoutTest, ALabelAboveAddsItsHeightAndOnesBesideTakeWidth) {
    TestWindow above("above", log);
    TestWindow right("right", log);
    above.Create(&host, {});
    right.Create(&host, {});
    above.SetIdealSize({40, 16});
    right.SetIdealSize({40, 16});
    control.SetIdealSize({100, 20});
    host.AttachLabel(&control, &above, LabelKind::Above);
    host.AttachLabel(&control, &right, LabelKind::Right);
    // The label above adds its 16 and a gap of 3 to the control's 20. The one at the right adds
    // nothing to the height, just as the one above adds nothing to the width.
    EXPECT_EQ(host.GetPreferredHeight(&control, 300), 16 + 3 + 20);
    EXPECT_EQ(host.GetPreferredWidth(&control), 100 + 8 + 40);

    CLayoutHelper layout(kRoom);
    host.LayoutTop(&control, layout, 0);
    EXPECT_EQ(above.rect_, (RECT{0, 0, 300, 16}));
    // Although its ideal height is 16, the label at the right takes the full 20 of the control,
    // below the label above. The control ends 8 before it, at 252.
    EXPECT_EQ(right.rect_, (RECT{260, 19, 300, 39}));
    EXPECT_EQ(control.rect_, (RECT{0, 19, 252, 39}));
}

}  // namespace

namespace {

TEST(ButtonIdealSize, IsTheLeastButtonSizeOrTheTextWithItsPadding) {
    IVTFontFactory& fonts = *GetFontFactory();
    for (const double scale : {1.0, 2.0}) {
        // The scale holds for one round of the loop only, and the measurements have to be made
        // while it is in force.
        const ScopedDpiScale scaled(scale);
        const auto times = [scale](int length) { return static_cast<int>(length * scale); };
        const SIZE empty = GetButtonIdealSize({}, kSkinFrameSection, kSkinButton);
        EXPECT_GE(empty.cx, times(kMinButtonSize.cx));
        EXPECT_GE(empty.cy, times(kMinButtonSize.cy));
        // The default height of the layout is that of a button without text.
        EXPECT_EQ(GetDefaultButtonHeight(), empty.cy);

        const wchar_t* longText = L"A button with a long text on it";
        const SIZE text = fonts.MeasureText(longText, nullptr, 0, INT_MAX);
        const SIZE wide = GetButtonIdealSize(longText, kSkinFrameSection, kSkinButton);
        // The text is measured under the current scale, so only the padding is multiplied. The
        // height can still be that of the empty button, when the text with its padding is lower.
        EXPECT_EQ(wide.cx, text.cx + times(kButtonTextPadding.cx)) << scale;
        EXPECT_EQ(wide.cy, std::max(empty.cy, text.cy + times(kButtonTextPadding.cy))) << scale;
    }
}

}  // namespace
