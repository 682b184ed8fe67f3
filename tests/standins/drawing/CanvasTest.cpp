/*
 * Draws on small canvases and compares the pixels that result. Most tests fill a canvas with
 * FilledCanvas, draw on it, and read it back with GetPixel or as a Picture, in which "#" is black,
 * "." is white, "+" is a shade between and "|" ends a row. Origin, clip, draw mode, alpha, stretch
 * mode and margin mode stay set on a canvas until they are changed, so the order of the calls
 * matters. The text tests compare what the font factory measures with what the canvas draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>

#include "tests/standins/drawing/TestCanvas.h"

namespace {

// RECT has no comparison of its own, while arrays can be compared and are printed when a test
// fails.
std::array<LONG, 4> Sides(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// The smallest rectangle around all that is not white.
RECT InkBounds(IVTCanvas& canvas) {
    // UnionRect ignores an empty rectangle, so the first inked pixel replaces this one, and a
    // white canvas leaves it empty.
    RECT bounds{};
    for (int y = 0; y < canvas.GetHeight(); ++y) {
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            const RECT pixel{x, y, x + 1, y + 1};
            if (canvas.GetPixel(x, y) != WithAlpha(kWhite)) UnionRect(&bounds, &bounds, &pixel);
        }
    }
    return bounds;
}

TEST(Canvas, EveryWayOfDrawingIsMovedByTheOriginAndCutToTheClip) {
    const auto black = FilledCanvas(3, 3, kBlack);
    const RECT area{0, 0, 3, 3};
    const std::pair<const char*, std::function<void(IVTCanvas&)>> ways[] = {
        {"fill", [&](IVTCanvas& canvas) { canvas.FillRect(area, kBlack, kOpaque); }},
        {"gradient", [&](IVTCanvas& canvas) { canvas.FillGradient(area, &kBlack, 1, 1); }},
        {"copy", [&](IVTCanvas& canvas) { black->CopyTo(&canvas, area, {}); }},
        {"stretch",
         [&](IVTCanvas& canvas) {
             black->DrawOnto(&canvas, {0, 0, 9, 9});
         }},
        {"GDI",
         [&](IVTCanvas& canvas) {
             // Plain GDI calls do not look after the alpha byte, so it has to be made opaque
             // before the pixels can match the other ways.
             PatBlt(canvas.GetDC(), 0, 0, 3, 3, BLACKNESS);
             canvas.FixAlpha(kOpaque, {});
         }},
    };
    for (const auto& [name, draw] : ways) {
        const auto canvas = FilledCanvas(5, 4, kWhite);
        // The clip is set while the origin is still zero and so covers columns 0 to 3 and rows 0
        // to 2. The origin then moves the 3 by 3 area to columns 2 to 4 and rows 1 to 3, of which
        // columns 2 and 3 in rows 1 and 2 remain.
        canvas->SetClipRect({0, 0, 4, 3});
        canvas->SetOrigin({2, 1});
        draw(*canvas);
        EXPECT_EQ(Picture(*canvas), ".....|..##.|..##.|.....") << name;
    }
}

TEST(Canvas, TheClipIsRelativeToTheOriginAndCanBeWidenedAgain) {
    const auto canvas = FilledCanvas(10, 10, kWhite);
    RECT clip{};
    canvas->SetOrigin({2, 3});
    canvas->SetClipRect({1, 1, 4, 4});
    // The clip was fixed when it was set, {1, 1, 4, 4} plus {2, 3}, and does not move back with
    // the origin.
    canvas->SetOrigin({});
    EXPECT_EQ(Sides(*canvas->GetClipRect(&clip)), Sides({3, 4, 6, 7}));
    // A new clip replaces the old one instead of narrowing it, and is cut to the canvas.
    canvas->SetClipRect({-5, 0, 8, 8});
    EXPECT_EQ(Sides(*canvas->GetClipRect(&clip)), Sides({0, 0, 8, 8}));
    // A clip wholly outside the canvas leaves nothing to draw on, which is answered with null; an
    // empty rectangle lifts the clip.
    canvas->SetClipRect({20, 20, 30, 30});
    EXPECT_EQ(canvas->GetClipRect(&clip), nullptr);
    canvas->SetClipRect({});
    EXPECT_EQ(Sides(*canvas->GetClipRect(&clip)), Sides({0, 0, 10, 10}));
}

TEST(Canvas, BlendsByDrawModeAndAlpha) {
    // Blend multiplies both alphas: 128 * 128 / 255 is about 64, and black at 64 over white leaves
    // 191. Fade uses only the canvas alpha, so 128 leaves 127 whatever the pixel holds. Copy
    // replaces the target pixel together with its alpha.
    const struct {
        CanvasDrawMode mode;
        int pixelAlpha;
        int canvasAlpha;
        uint32_t result;
    } cases[] = {
        {CanvasDrawMode::Blend, 255, 255, WithAlpha(kBlack)},
        {CanvasDrawMode::Blend, 0, 255, WithAlpha(kWhite)},
        {CanvasDrawMode::Blend, 128, 128, WithAlpha(RGB(191, 191, 191))},
        {CanvasDrawMode::Copy, 100, 255, WithAlpha(kBlack, 100)},
        {CanvasDrawMode::Fade, 0, 128, WithAlpha(RGB(127, 127, 127))},
        {CanvasDrawMode::Fade, 255, 0, WithAlpha(kWhite)},
    };
    for (const auto& [mode, pixelAlpha, canvasAlpha, result] : cases) {
        const auto source = FilledCanvas(1, 1, kBlack, pixelAlpha);
        const auto target = FilledCanvas(1, 1, kWhite);
        // Mode and alpha belong to the canvas that is drawn, not to the one drawn on.
        source->SetDrawMode(mode);
        source->SetAlpha(canvasAlpha);
        source->DrawOnto(target.get(), target->GetRect());
        EXPECT_EQ(target->GetPixel(0, 0), result) << static_cast<int>(mode) << " " << pixelAlpha << " " << canvasAlpha;
    }
}

TEST(Canvas, CopiesOnlyWhatTheSourceHas) {
    const auto source = FilledCanvas(3, 2, kBlack);
    const auto target = FilledCanvas(4, 3, kWhite);
    // From {1, 1} the 3 by 2 source has only two pixels in one row left, so the rest of the larger
    // target area stays white.
    source->CopyTo(target.get(), {1, 1, 9, 9}, {1, 1});
    EXPECT_EQ(Picture(*target), "....|.##.|....");

    source->BlitToDC(target->GetDC(), {0, 2, 2, 3}, {1, 0, 3, 1}, /*painting=*/false);
    EXPECT_EQ(Picture(*target), "....|.##.|##..");
}

TEST(Canvas, StretchesAndFits) {
    const struct {
        SIZE size;
        CanvasStretchMode mode;
        CanvasFit fit;
        const char* picture;
    } cases[] = {
        {{6, 1}, CanvasStretchMode::Nearest, CanvasFit::Stretch, "###..."},
        {{4, 1}, CanvasStretchMode::Smooth, CanvasFit::Stretch, "#++."},
        {{1, 1}, CanvasStretchMode::Smooth, CanvasFit::Stretch, "+"},
        {{4, 4}, CanvasStretchMode::Nearest, CanvasFit::KeepProportions, "....|##..|##..|...."},
    };
    const auto source = FilledCanvas(2, 1, kWhite);
    // The source is one black pixel beside a white one. Nearest repeats them and Smooth mixes
    // them, down to a single grey pixel at width 1. With its proportions kept in 4 by 4 it becomes
    // 4 by 2, centred between white rows.
    source->FillRect({0, 0, 1, 1}, kBlack, kOpaque);
    for (const auto& [size, mode, fit, picture] : cases) {
        const auto target = FilledCanvas(size.cx, size.cy, kWhite);
        source->SetStretchMode(mode);
        source->DrawOnto(target.get(), target->GetRect(), fit);
        EXPECT_EQ(Picture(*target), picture);
    }
}

TEST(Canvas, OnlyABufferKeepsItsPixelsWhenItIsCreatedAgain) {
    const auto canvas = FilledCanvas(2, 2, kBlack);
    canvas->SetBufferFlag(1);
    EXPECT_TRUE(canvas->Create(2, 2));
    // With the buffer flag set, creating the canvas again at the same size keeps the picture;
    // without it the pixels start again at zero.
    EXPECT_EQ(Picture(*canvas), "##|##");
    canvas->SetBufferFlag(0);
    EXPECT_TRUE(canvas->Create(2, 2));
    EXPECT_EQ(canvas->GetPixel(0, 0), 0u);
    // A width of zero is refused, and the canvas is left without a device context.
    EXPECT_FALSE(canvas->Create(0, 2));
    EXPECT_FALSE(canvas->HasDC());
}

TEST(Canvas, NarrowsTheAreaToTheTextThatItDraws) {
    const wchar_t* text = L"Salt & pepper";
    const SIZE size = GetFontFactory()->MeasureText(text, nullptr, 0, INT_MAX);
    // The room left beside and below the text. If it measured 80 by 16, the slack would be 120 by
    // 44, and centred text would start at {60, 22}.
    const SIZE slack{200 - size.cx, 60 - size.cy};
    const std::pair<unsigned, POINT> cases[] = {
        {0, {0, 0}},
        {kTextCentre | kTextVerticalCentre | kTextSingleLine, {slack.cx / 2, slack.cy / 2}},
        {kTextRight | kTextBottom, {slack.cx, slack.cy}},
    };
    for (const auto& [flags, corner] : cases) {
        const auto canvas = FilledCanvas(200, 60, kWhite);
        RECT area = canvas->GetRect();
        // DrawText writes the box of the text back into the area, so the area must be set afresh
        // for each case.
        canvas->DrawText(text, area, kBlack, nullptr, flags);
        EXPECT_EQ(Sides(area), Sides({corner.x, corner.y, corner.x + size.cx, corner.y + size.cy})) << flags;
        // Apart from a letter's bearing and the room that the measure leaves for the smoothed edge of the last one.
        constexpr int kSlack = 3;
        const RECT ink = InkBounds(*canvas);
        EXPECT_NEAR(ink.left, area.left, kSlack) << flags;
        EXPECT_NEAR(ink.right, area.right, kSlack) << flags;
    }
}

TEST(Canvas, WrappedTextFitsTheSizeThatWasMeasuredForIt) {
    const wchar_t* text =
        L"A correction file makes the playback of a hybrid file lossless.\nC:\\Music\\Unbreakable.wvc";
    IVTFontFactory& fonts = *GetFontFactory();
    // An empty text still has the height of one line, which gives the unit for counting lines.
    const SIZE line = fonts.MeasureText(L"", nullptr, 0, INT_MAX);
    EXPECT_EQ(line.cx, 0);
    EXPECT_EQ(fonts.MeasureText(text, nullptr, 0, INT_MAX).cy, 2 * line.cy);
    for (int limit = 60; limit < 400; limit += 7) {
        const SIZE size = fonts.MeasureText(text, nullptr, 0, limit);
        EXPECT_LE(size.cx, limit);
        // Measured again at the width just returned, the text must not wrap into more lines, or a
        // caller that sizes a box by the first answer would lose the last line.
        EXPECT_EQ(fonts.MeasureText(text, nullptr, 0, size.cx).cy, size.cy) << limit;
    }
}

TEST(Canvas, KeptMarginsTakeOnlyTheShadowAndAWholeCanvasMeansTheInside) {
    const auto canvas = FilledCanvas(9, 8, kWhite);
    EXPECT_EQ(canvas->GetMargins(), nullptr);
    canvas->EnableMargins(true);
    const RECT margins = *canvas->GetMargins();
    // The body is what the margins leave free. Its right and bottom are exclusive, so the pixel at
    // that corner already lies in the margin, where the shadow falls.
    const RECT body{margins.left, margins.top, 9 - margins.right, 8 - margins.bottom};
    ASSERT_FALSE(IsRectEmpty(&body));

    canvas->DrawMarginEffect(body, 2, 3);
    const uint32_t shadow = canvas->GetPixel(body.right, body.bottom);
    EXPECT_NE(shadow, WithAlpha(kWhite));
    EXPECT_EQ(canvas->GetPixel(body.left, body.top), WithAlpha(kWhite));

    canvas->SetMarginMode(0);
    // In mode 0 an empty rectangle and the full canvas both mean the body alone. FixAlpha keeps to
    // it too: the body's alpha drops to 0 while the shadow keeps its value.
    canvas->FillRect({}, kBlack, kOpaque);
    canvas->FillRect({0, 0, 9, 8}, kBlack, kOpaque);
    canvas->FixAlpha(0, {});
    EXPECT_EQ(canvas->GetPixel(body.right, body.bottom), shadow);
    EXPECT_EQ(canvas->GetPixel(body.left, body.top), WithAlpha(kBlack, 0));
    EXPECT_EQ(canvas->GetPixel(0, 0), WithAlpha(kWhite));

    // In mode 1 the same empty rectangle takes in the margins, so the corner pixel turns black.
    canvas->SetMarginMode(1);
    canvas->FillRect({}, kBlack, kOpaque);
    EXPECT_EQ(canvas->GetPixel(0, 0), WithAlpha(kBlack));
}

TEST(Canvas, AGradientRunsBetweenItsCornersUnderAFrame) {
    const auto canvas = FilledCanvas(5, 5, kWhite);
    // The colours go row by row through the 2 by 2 grid: black along the top and white along the
    // bottom, so the shade changes only downwards.
    const COLORREF corners[] = {kBlack, kBlack, kWhite, kWhite};
    canvas->FillGradient(canvas->GetRect(), corners, 2, 2);
    EXPECT_EQ(Picture(*canvas), "#####|+++++|+++++|+++++|.....");
    // The frame is one pixel wide and leaves its inside, here the single pixel in the middle, as
    // the gradient made it.
    canvas->FrameRect({1, 1, 4, 4}, kBlack, kOpaque);
    EXPECT_EQ(Picture(*canvas), "#####|+###+|+#+#+|+###+|.....");
}

TEST(Canvas, TextDrawnInTheSizeMeasuredForItKeepsAllItsInk) {
    const wchar_t* texts[] = {L"Plays the file from where it stopped", L"stopped\nShift and click: from the start"};
    for (const wchar_t* text : texts) {
        const SIZE size = GetFontFactory()->MeasureText(text, nullptr, 0, INT_MAX);
        // The 10 pixels on either side give room to ink that reaches past the measured box. The
        // second canvas draws from the same left edge in a wider area, so the pictures differ if
        // the exact box cuts or wraps anything.
        const auto exact = FilledCanvas(size.cx + 20, size.cy, kWhite);
        RECT area{10, 0, 10 + size.cx, size.cy};
        exact->DrawText(text, area, kBlack, nullptr, 0);
        const auto roomy = FilledCanvas(size.cx + 20, size.cy, kWhite);
        RECT wide = roomy->GetRect();
        wide.left = 10;
        roomy->DrawText(text, wide, kBlack, nullptr, 0);
        EXPECT_EQ(Picture(*exact), Picture(*roomy)) << text;
    }
}

}  // namespace
