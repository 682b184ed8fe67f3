/*
 * Checks the arithmetic and the default content source behind tooltips, without opening a window.
 * Tables of cases run through the functions for limits, image size, body size, placement and
 * colours, and the last tests ask `CDefaultTooltipInfo` for its key, content and placement. The
 * expected numbers follow from a padding of 6 around the content and a monitor of 1600 x 1200, so
 * a change to either shifts many of them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "toolkit/core/Geometry.h"
#include "toolkit/tooltips/ITooltipGetInfo.h"
#include "toolkit/tooltips/TooltipLayout.h"

// Outside the unnamed namespace because GoogleTest finds `PrintTo` through the namespace of its
// argument, and `RECT` lives in the global one. Without it a failure prints raw bytes.
inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

inline void PrintTo(const SIZE& size, std::ostream* out) {
    *out << size.cx << " x " << size.cy;
}

namespace {

// The width gives the limits for images below: a quarter is 400, half is 800.
constexpr RECT kMonitor{0, 0, 1600, 1200};
// The defaults put the image beside the text and limit it to the text's height, as the case
// "beside a text no taller than it" relies on.
constexpr TooltipArrangement kBeside{};
constexpr TooltipArrangement kAbove{.imageAbove = true, .imageLimitedToText = true};
constexpr TooltipArrangement kBesideUnlimited{.imageAbove = false, .imageLimitedToText = false};

TEST(TooltipLayout, TheContentMayFillFourFifthsOfTheMonitorLessMarginsAndPadding) {
    // Four fifths of 1200 is 960; the margins take 6 and the padding above and below takes 12. In
    // the next line four fifths of 1001 is 800.8, which is cut to 800.
    EXPECT_EQ(TooltipContentHeightLimit(1200, 6), 960 - 6 - 12);
    EXPECT_EQ(TooltipContentHeightLimit(1001, 0), 800 - 12);
}

TEST(TooltipLayout, TextWrapsAtEightyLettersOrAtMostAtFiftyFivePercentOfTheMonitor) {
    // A letter width of 7 times 80 letters is 560, which fits into 55 percent of 1600, or 880. On
    // a monitor 800 wide the share is 440 and wins. An image 900 wide raises the limit when it
    // lies above the text, but not when it lies beside it. A negative monitor width gives 0.
    const struct {
        int letter, lineLength, imageWidth;
        bool imageAbove;
        int monitorWidth, limit;
    } cases[] = {
        {7, 80, 0, false, 1600, 560},  {7, 80, 0, false, 800, 440},    {7, 0, 0, false, 4000, 1280},
        {7, 80, 900, true, 4000, 900}, {7, 80, 900, false, 4000, 560}, {7, 80, 0, false, -100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TooltipTextWidthLimit(c.letter, c.lineLength, c.imageWidth, c.imageAbove, c.monitorWidth), c.limit)
            << c.lineLength << " " << c.imageWidth << " " << c.monitorWidth;
    }
}

TEST(TooltipLayout, AnImageKeepsItsProportionUpToTwoAndAHalfAndTheLimitsOfItsPlace) {
    const SIZE noText{};
    const SIZE text{200, 40};
    // Worked through: 400 x 100 is 4 to 1, so it is cut to 250 x 100, and beside a text 40 high it
    // shrinks to 100 x 40. An image of 100 x 400 under a height limit of 200 becomes 50 x 200. One
    // of 1000 x 500 is held to 400 wide beside the text's place and to 800 above it.
    const struct {
        const char* name;
        SIZE image;
        // The preferred size comes first, then the maximum. Of a preferred size one side counts
        // and the image's own shape gives the other: 200 x 100 with {100, 100} becomes 100 x 50,
        // while 100 x 100 with {300, 60} becomes 60 x 60.
        TooltipImageLimits limits;
        SIZE text;
        int heightLimit;
        TooltipArrangement arrangement;
        SIZE drawn;
    } cases[] = {
        {"own size", {100, 50}, {}, noText, 900, kBeside, {100, 50}},
        {"a panorama is cut to 2.5 to 1", {400, 100}, {}, noText, 900, kBeside, {250, 100}},
        {"beside a text no taller than it", {400, 100}, {}, text, 900, kBeside, {100, 40}},
        {"unless it may be", {400, 100}, {}, text, 900, kBesideUnlimited, {250, 100}},
        {"at most the height limit", {100, 400}, {}, noText, 200, kBeside, {50, 200}},
        {"beside a text a quarter of the monitor wide", {1000, 500}, {}, noText, 900, kBeside, {400, 200}},
        {"above it half the monitor", {1000, 500}, {}, noText, 900, kAbove, {800, 400}},
        {"a preferred height", {100, 100}, {{0, 0}, {}}, noText, 900, kBeside, {100, 100}},
        {"a preferred size of a wider shape sets the width",
         {200, 100},
         {{100, 100}, {}},
         noText,
         900,
         kBeside,
         {100, 50}},
        {"a preferred size of a narrower shape sets the height",
         {100, 100},
         {{300, 60}, {}},
         noText,
         900,
         kBeside,
         {60, 60}},
        {"a maximum width", {200, 100}, {{}, {50, 100}}, noText, 900, kBeside, {50, 25}},
        {"a maximum height", {100, 200}, {{}, {100, 50}}, noText, 900, kBeside, {25, 50}},
        // A side of 0 limits nothing, and divides nothing.
        {"no image width", {0, 100}, {}, noText, 900, kBeside, {0, 0}},
        {"no image height", {100, 0}, {}, noText, 900, kBeside, {0, 0}},
        {"a preferred width only", {200, 100}, {{100, 0}, {}}, noText, 900, kBeside, {100, 50}},
        {"a preferred height only", {200, 100}, {{0, 30}, {}}, noText, 900, kBeside, {60, 30}},
        {"a maximum width only", {200, 100}, {{}, {40, 0}}, noText, 900, kBeside, {40, 20}},
        {"a maximum height only", {200, 100}, {{}, {0, 10}}, noText, 900, kBeside, {20, 10}},
        {"no room", {200, 100}, {}, noText, -50, kBeside, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TooltipImageSize(c.image, c.limits, c.text, c.heightLimit, Width(kMonitor), c.arrangement), c.drawn)
            << c.name;
    }
}

TEST(TooltipLayout, TheBodyHoldsTextAndImageWithPaddingAndAGapOnlyBetweenTwo) {
    // Text of 100 x 20 and an image of 40 x 30 side by side take 6 + 100 + 6 + 40 + 6 = 158 by 30
    // + 12 = 42. Stacked they take 112 by 6 + 30 + 6 + 20 + 6 = 68. An empty part takes its gap
    // with it.
    const struct {
        SIZE text, image;
        bool imageAbove;
        SIZE body;
    } cases[] = {
        {{100, 20}, {}, false, {112, 32}},   {{100, 20}, {40, 30}, false, {158, 42}},
        {{0, 0}, {40, 30}, false, {52, 42}}, {{100, 20}, {40, 30}, true, {112, 68}},
        {{0, 0}, {40, 30}, true, {52, 42}},  {{100, 20}, {}, true, {112, 32}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TooltipContentSize(c.text, c.image, c.imageAbove), c.body) << c.text.cx << " " << c.image.cx;
    }
}

TEST(TooltipLayout, AnotherTooltipPushesTheNewOneBelowItOrAboveItAtTheMonitorsBottom) {
    // The rectangle is 50 high. Below a tooltip that ends at 120 it spans 120 to 170. Below one
    // that ends at 1180 it would reach 1230, past the monitor's 1200, so it goes above the other's
    // top at 80, from 30 to 80. Above a top at 20 it would start at -30, and is held at 0.
    const RECT rect{100, 100, 300, 150};
    const struct {
        const char* name;
        // `mine` is the tooltip's own present rectangle. If `other` equals it, the tooltip has
        // found itself and must not move.
        RECT other, mine, placed;
    } cases[] = {
        {"below", {90, 80, 400, 120}, {}, {100, 120, 300, 170}},
        {"apart", {90, 300, 400, 320}, {}, rect},
        {"this tooltip itself", {90, 80, 400, 120}, {90, 80, 400, 120}, rect},
        {"a window at the corner is no tooltip", {0, 80, 400, 120}, {}, rect},
        {"above when it would leave the monitor", {90, 80, 400, 1180}, {}, {100, 30, 300, 80}},
        {"but not off its top", {90, 20, 400, 1180}, {}, {100, 0, 300, 50}},
    };
    for (const auto& c : cases) EXPECT_EQ(AvoidOtherTooltip(rect, c.other, c.mine, kMonitor), c.placed) << c.name;
}

TEST(TooltipLayout, AMonitorBelowAnotherIsJudgedByItsOwnBottom) {
    // The place below the other tooltip ends at 1370, within this monitor's 2400. Measured against
    // a height of 1200 alone, it would wrongly count as leaving the monitor.
    const RECT lower{0, 1200, 1600, 2400};
    EXPECT_EQ(AvoidOtherTooltip({100, 1300, 300, 1350}, {90, 1280, 400, 1320}, {}, lower),
              (RECT{100, 1320, 300, 1370}));
}

TEST(TooltipColours, ShadesEachChannelWithinItsRangeAndKeepsTheTopByte) {
    EXPECT_EQ(ShadeColour(RGB(250, 100, 10), 30), RGB(255, 130, 40));
    EXPECT_EQ(ShadeColour(RGB(250, 100, 10), -30), RGB(220, 70, 0));
    EXPECT_EQ(ShadeColour(0x01000000 | RGB(1, 2, 3), 10), 0x01000000 | RGB(11, 12, 13));
}

TEST(TooltipColours, APlainTooltipIsWhiteUnderDarkTextAndBlackUnderLightText) {
    // The second text colour counts as dark although two of its channels are full; the grey of 129
    // counts as light.
    const std::pair<COLORREF, COLORREF> cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255)},
        {RGB(255, 255, 128), RGB(255, 255, 255)},
        {RGB(129, 129, 129), RGB(0, 0, 0)},
    };
    for (auto [text, background] : cases) EXPECT_EQ(PlainTooltipBackground(text), background) << text;
}

TEST(DefaultTooltipInfo, KeysTheTextByItsHash) {
    // Each character is added to 65599 times the hash so far: "AB" gives 65 * 65599 + 66 =
    // 4264001. The last case passes 32 bits and wraps to 4128704, and shows that characters count
    // as unsigned.
    const std::pair<const wchar_t*, uint32_t> hashes[] = {
        {L"", 0}, {L"A", 65}, {L"AB", 65 * 65599 + 66}, {L"\xFFFF\xFFFF", 0xFFFFu * 65599 + 0xFFFFu}};
    for (auto [text, hash] : hashes) EXPECT_EQ(HashTooltipText(text), hash);

    CDefaultTooltipInfo source;
    source.SetText(L"Play");
    TooltipContentKey key;
    // The cursor's position leaves no trace in the key, so moving over the same target does not
    // look like new content.
    source.GetKey(key, {5, 5});
    EXPECT_EQ(key, (TooltipContentKey{{0, ~uint64_t{0}, HashTooltipText(L"Play")}}));
    EXPECT_FALSE(key == kNoTooltipContent);
}

TEST(DefaultTooltipInfo, LendsItsContentAndPlacesTheTooltipAtItsAnchor) {
    CDefaultTooltipInfo source;
    source.SetText(L"Play");
    VTString text;
    TooltipImageHolder image;
    bool needsWorker = false;
    EXPECT_TRUE(source.GetContent({}, &text, &image, &needsWorker));
    EXPECT_EQ(text, VTString(L"Play"));
    EXPECT_FALSE(image);
    EXPECT_FALSE(needsWorker);
    // A delay below 1 leaves the choice to the tooltip's own delay.
    EXPECT_EQ(source.GetDelay({}), -1);
    EXPECT_TRUE(source.UseMargins());

    RECT box{};
    // The box reaches 5 to each side of the cursor, 10 above it and 20 below it.
    EXPECT_EQ(*source.GetCursorBox(&box, {}, {100, 200}), (RECT{95, 190, 105, 220}));
    RECT rect{10, 10, 60, 30};
    // Without an anchor the rectangle stays where it is. With one, below, its corner goes 6 left
    // of and 6 above the anchor, {294, 394}, and its size of 50 x 20 stays.
    source.AdjustPlacement({}, &rect);
    EXPECT_EQ(rect, (RECT{10, 10, 60, 30}));
    source.SetAnchor({300, 400});
    source.AdjustPlacement({}, &rect);
    EXPECT_EQ(rect, (RECT{294, 394, 344, 414}));
}

}  // namespace
