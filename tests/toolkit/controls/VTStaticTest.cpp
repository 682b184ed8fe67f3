/*
 * Checks static texts in their roles as plain text, clickable text, link and separator, along with
 * their ideal size, tooltip and text flags. Most tests use a fixture whose host owns one text and
 * records the callbacks it hears; clicks go in through the host, in the host's coordinates, and
 * come back as entries in that record. Painting goes to a memory buffer, whose pixels some tests
 * read. The link tests replace the services for message boxes and language, so that a failed link
 * can be observed without a box from the toolkit. Tests that read the drawn text rectangle paint
 * first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "foundation/contracts/IVTDllString.h"
#include "foundation/contracts/IVTLanguage.h"
#include "foundation/contracts/IVTUIServices.h"
#include "foundation/system/VTModuleLoader.h"
#include "tests/foundation/system/MessageBoxWatcher.h"
#include "tests/support/LeakCheck.h"
#include "tests/toolkit/controls/ControlsHost.h"
#include "toolkit/controls/StaticText.h"
#include "toolkit/controls/VTStatic.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/WndServices.h"

namespace {

// 200 x 30 in the host's coordinates, which makes kOnStatic the point 10,15 inside the control.
constexpr RECT kStaticRect{10, 10, 210, 40};
constexpr POINT kOnStatic{20, 25};

class StaticTest : public testing::Test {
protected:
    // The text is created while the fixture still owns it and is then handed to the host, which
    // leaves only a pointer that empties itself when the control is deleted. Listen comes last and
    // makes the control's callbacks arrive in host->heard.
    StaticTest() {
        auto owned = MakeWindow<VTStatic>();
        owned->Create(host.get(), L"Some text", nullptr);
        text = host->AddOwnedControl(std::move(owned));
        text->SetWindowPos(kStaticRect, 0, {});
        host->Listen(*text);
    }

    // Draws the control once into a buffer of its own size. A failed assertion only leaves this
    // helper, not the test that called it.
    void Paint() {
        CGDIBuffer buffer;
        ASSERT_TRUE(buffer.Prepare(Width(kStaticRect), Height(kStaticRect), nullptr));
        text->OnDraw(buffer, text->GetClientRect(), {});
    }

    LeakCheck leaks;
    TestWindow::Log log;
    std::unique_ptr<ControlsHost> host = std::make_unique<ControlsHost>(log);
    VTTypedWndPtr<VTStatic> text;
};

TEST_F(StaticTest, APlainTextTakesNoClicksAndDoesNothingWhenActivated) {
    Paint();
    EXPECT_FALSE(text->IsInteractive());
    EXPECT_FALSE(text->IsLinkCursor());
    EXPECT_FALSE(text->CanTakeFocus());
    EXPECT_FALSE(text->AcceptsInput(InputKind::Click, false));
    // Hovering is still accepted, so a plain text can react to the cursor, for example with a
    // tooltip, while clicks are refused.
    EXPECT_TRUE(text->AcceptsInput(InputKind::Hover, false));
    host->OnLButtonDown(kOnStatic);
    host->OnLButtonUp(kOnStatic);
    text->Activate();
    EXPECT_TRUE(host->heard.empty());
}

TEST_F(StaticTest, AClickableTextIsClickedOnlyOnItsText) {
    text->SetKind(StaticKind::Clickable);
    Paint();
    const RECT drawn = text->GetTextRect();
    ASSERT_FALSE(IsEmpty(drawn));
    // The text has to end before the control does, or there would be no bare area to its right for
    // the next click.
    EXPECT_LT(drawn.right, Width(kStaticRect));

    // GetTextRect is relative to the control while the host takes its own coordinates, so the
    // control's position is added.
    const POINT pastText{kStaticRect.left + drawn.right + 10, kOnStatic.y};
    host->OnLButtonDown(pastText);
    host->OnLButtonUp(pastText);
    EXPECT_TRUE(host->heard.empty());

    const POINT onText{kStaticRect.left + drawn.left + 2, kStaticRect.top + (drawn.top + drawn.bottom) / 2};
    host->OnLButtonDown(onText);
    host->OnLButtonUp(onText);
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::Activated}));

    // With the whole area reacting, the place past the text is hit too.
    text->SetStaticStyle(kStaticWholeArea);
    // HitTest takes a point relative to the control, so nothing is added to it here, unlike in the
    // clicks above.
    EXPECT_TRUE(text->HitTest({drawn.right + 10, 15}, InputKind::Click));
}

TEST_F(StaticTest, AClickableTextIsUnderlinedUnlessItsStyleSaysOtherwiseForTheLook) {
    text->SetKind(StaticKind::Clickable);
    constexpr COLORREF kInk = RGB(0, 0, 160);
    // The same ink for all the looks means that two paintings can differ only by the underline.
    text->SetTextColours(kInk, kInk, kInk);
    // Brings the text into the wanted look by moving the cursor and returns each pixel that it
    // then draws. The cursor is given relative to the control: 10,15 lies inside it and -10,-10
    // outside. If no buffer can be had, the result is empty.
    const auto painted = [&](VisualState state) {
        text->UpdateState(state == VisualState::Over ? kOnStatic - TopLeft(kStaticRect) : POINT{-10, -10});
        EXPECT_EQ(text->GetVisualState(), state);
        CGDIBuffer buffer;
        std::vector<uint32_t> pixels;
        if (!buffer.Prepare(Width(kStaticRect), Height(kStaticRect), nullptr)) return pixels;
        text->OnDraw(buffer, text->GetClientRect(), {});
        for (int y = 0; y < Height(kStaticRect); ++y) {
            for (int x = 0; x < Width(kStaticRect); ++x) pixels.push_back(buffer.GetCanvas()->GetPixel(x, y));
        }
        return pixels;
    };
    struct Case {
        unsigned style;
        bool underlinedNormally;
        bool underlinedOver;
    };
    const Case cases[] = {
        {0, true, true},
        {kStaticNoUnderline, false, true},
        {kStaticNoUnderlineOver, true, false},
        {kStaticNoUnderline | kStaticNoUnderlineOver, false, false},
    };
    // With the whole area reacting, the Over look does not depend on where the letters happen to
    // lie.
    text->SetStaticStyle(kStaticWholeArea);
    const std::vector<uint32_t> underlined = painted(VisualState::Normal);
    text->SetStaticStyle(kStaticWholeArea | kStaticNoUnderline);
    const std::vector<uint32_t> plain = painted(VisualState::Normal);
    // Guards the comparisons below. If both references were equal, for instance both empty after a
    // failed buffer, each case would pass without proving anything.
    ASSERT_NE(underlined, plain);
    // The two style bits work independently: one removes the underline in the normal look, the
    // other under the cursor. Each painting must match one of the two references exactly.
    for (const Case& test : cases) {
        text->SetStaticStyle(kStaticWholeArea | test.style);
        EXPECT_EQ(painted(VisualState::Normal), test.underlinedNormally ? underlined : plain) << test.style;
        EXPECT_EQ(painted(VisualState::Over), test.underlinedOver ? underlined : plain) << test.style;
    }
}

TEST_F(StaticTest, AClickableTextDeletedByItsClickIsLeftAlone) {
    text->SetKind(StaticKind::Clickable);
    text->SetStaticStyle(kStaticWholeArea);
    // The listener deletes the control while the control is still inside its own click handling,
    // which must not touch itself once the callback returns.
    host->onHeard = [&](CallbackCode) { host->RemoveControl(text); };
    host->OnLButtonDown(kOnStatic);
    host->OnLButtonUp(kOnStatic);
    EXPECT_FALSE(text);
    EXPECT_EQ(host->heard, (std::vector{CallbackCode::Activated}));
}

/// Records the message boxes that are asked for, and shows none.
class RecordingUIServices final : public IVTUIServices {
public:
    struct Shown {
        std::wstring caption;
        std::wstring text;
        std::wstring thirdText;
    };

    void InitMessageBox(VTMessageBoxInfo*, int, int, int) override {}
    int ShowMessageBox(VTMessageBoxInfo* info, bool) override {
        // The strings are copied, so the record stays valid after the caller's info is gone. A
        // null third text is written as "(null)" to tell it apart from an empty one.
        shown.push_back({info->caption, info->text, info->thirdText ? info->thirdText : L"(null)"});
        // Runs after the entry is stored, so the box is on record even when the callback deletes
        // the control that asked for it.
        if (whileShown) whileShown();
        return IDOK;
    }
    IVTWaitMessage* CreateWaitMessage(const wchar_t*, uint32_t, int, bool, int, int, IVTWaitMessageCallback*, int,
                                      int) override {
        return nullptr;
    }

    std::vector<Shown> shown;
    /// Runs while the box would be up, as the user's other windows do.
    std::function<void()> whileShown;
};

/// Puts every text that it is asked for into brackets.
class BracketingLanguage final : public IVTLanguage {
public:
    // Works in place: the caller's string object is read and then overwritten. The brackets show
    // afterwards which part of a message went through translation and which did not.
    void Translate(IVTDllString* text) override {
        const std::wstring translated = L"[" + std::wstring(text->GetText()) + L"]";
        text->SetText(translated.c_str(), -1);
    }
    const wchar_t* GetLanguageName() override { return L"Brackets"; }
};

/// A link to a page that is not there, which the shell cannot open and for which it starts no program.
class BrokenLinkTest : public StaticTest {
protected:
    static constexpr wchar_t kUrl[] = L"file:///C:/corvel-test/no-such-folder/no-such-page.html";

    // The base fixture has already created the text, so only its kind, address and style change
    // here. The whole area reacts, which lets kOnStatic hit it without painting first.
    BrokenLinkTest() {
        tools.uiServices = &services;
        text->SetKind(StaticKind::Link);
        text->SetURL(kUrl);
        text->SetStaticStyle(kStaticWholeArea);
    }

    void Click() {
        host->OnLButtonDown(kOnStatic);
        host->OnLButtonUp(kOnStatic);
    }

    // Declared before tools, which holds a pointer to it, and so destroyed after it.
    RecordingUIServices services;
    ToolsOverride tools;
    // Whatever the shell itself shows about the failure is answered.
    const MessageBoxWatcher shellBoxes;
};

TEST_F(BrokenLinkTest, AClickSaysInTheUsersLanguageThatItCannotBeOpenedAndLeavesItUnvisited) {
    BracketingLanguage language;
    tools.language = &language;
    EXPECT_TRUE(text->IsLinkCursor());
    Click();

    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(services.shown[0].caption, L"[Information]");
    // The address stands outside the brackets: only the fixed sentence is translated, and the
    // address is added to the result.
    EXPECT_EQ(services.shown[0].text, std::wstring(L"[Can't open link:\r\n\r\n]") + kUrl);
    EXPECT_EQ(services.shown[0].thirdText, L"");
    // A link that could not be opened must not take on the visited look.
    EXPECT_EQ(text->GetStaticStyle() & kStaticVisited, 0u);
    EXPECT_EQ(host->GetCaptureControl(), nullptr);
    // The link deals with the click itself, so the host hears no Activated, unlike with a
    // clickable text.
    EXPECT_TRUE(host->heard.empty());

    // It says so again at the next try, and in the system's own words without a language.
    tools.language = nullptr;
    host->ResetClick();
    text->ResetClick();
    // Activating the text directly takes the same path as the mouse click and shows the message
    // again.
    text->Activate();
    ASSERT_EQ(services.shown.size(), 2u);
    EXPECT_EQ(services.shown[1].caption, L"Information");
    EXPECT_EQ(services.shown[1].text, std::wstring(L"Can't open link:\r\n\r\n") + kUrl);
}

TEST_F(BrokenLinkTest, ALinkDeletedWhileItSaysSoIsLeftAlone) {
    // The box is up while the link is still handling its click, so the control disappears in the
    // middle of its own call.
    services.whileShown = [&] { host->RemoveControl(text); };
    Click();
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_FALSE(text);
    // The press had given the control the capture. The host must not go on pointing to a control
    // that no longer exists.
    EXPECT_EQ(host->GetCaptureControl(), nullptr);
}

TEST_F(StaticTest, ASeparatorWithoutTextIsAThinLineAcrossItsWidth) {
    const VTTypedWndPtr<VTStatic> separator = host->CreateSeparator();
    // The separator leaves its width to the layout and asks only for a height of two scaled units.
    EXPECT_EQ(separator->GetIdealSize({}), (SIZE{kNoPreference, Scaled(2)}));

    // A colour with equal red and blue and no green reads the same in either channel order, so it
    // compares correctly with raw pixels. The mask below drops the top byte, which is not part of
    // the colour.
    constexpr COLORREF kBackground = RGB(255, 0, 255);
    constexpr int kWidth = 60;
    constexpr int kHeight = 10;
    separator->SetWindowPos({0, 0, kWidth, kHeight}, 0, {});
    CGDIBuffer buffer;
    ASSERT_TRUE(buffer.Prepare(kWidth, kHeight, nullptr));
    IVTCanvas& canvas = *buffer.GetCanvas();
    canvas.FillRect({0, 0, kWidth, kHeight}, kBackground, kOpaque);
    separator->OnDraw(buffer, separator->GetClientRect(), {});
    // Both ends and the middle are sampled. Row 5 must have changed, which shows that the line
    // spans the full width, and row 0 must not, which shows that it is thin.
    for (const int x : {0, kWidth / 2, kWidth - 1}) {
        EXPECT_NE(canvas.GetPixel(x, kHeight / 2) & 0xFFFFFF, kBackground) << x;
        EXPECT_EQ(canvas.GetPixel(x, 0) & 0xFFFFFF, kBackground) << x;
    }
}

TEST_F(StaticTest, ItsIdealSizeIsItsTextsWithRoomForTheArrowAndTheFrame) {
    IVTFontFactory* fonts = GetFontFactory();
    ASSERT_NE(fonts, nullptr);
    // Measured with an unlimited width, so the reference size is that of the unwrapped text.
    const SIZE measured = fonts->MeasureText(L"Some text", nullptr, kTextEllipsis, INT_MAX);
    EXPECT_EQ(text->GetIdealSize({}), measured);

    text->SetStaticStyle(kStaticDropDown);
    EXPECT_EQ(text->GetIdealSize({}).cx, measured.cx + kDropDownWidth);
    text->SetStaticStyle(kStaticDropDown | kStaticFrame);
    // The arrow adds to the width only, whereas the frame adds six scaled units in both
    // directions.
    EXPECT_EQ(text->GetIdealSize({}), (SIZE{measured.cx + kDropDownWidth + Scaled(6), measured.cy + Scaled(6)}));

    text->SetStaticStyle(0);
    text->SetMinWidth(500);
    EXPECT_EQ(text->GetIdealSize({}).cx, 500);

    // A fixed number of lines takes the room on offer, or asks for any width, and never overflows.
    const int lineHeight = fonts->MeasureText(L"", nullptr, 0, INT_MAX).cy;
    // The minimum of 500 from above would otherwise compete with the 120 on offer.
    text->SetMinWidth(0);
    text->SetLineCount(3);
    EXPECT_EQ(text->GetIdealSize({.width = 120}), (SIZE{120, 3 * lineHeight}));
    text->SetStaticStyle(kStaticFrame | kStaticDropDown);
    // With no width on offer the request is already INT_MAX. Adding the arrow and the frame to it
    // would overflow, so the sum has to stop there.
    EXPECT_EQ(text->GetIdealSize({}).cx, INT_MAX);
}

TEST_F(StaticTest, AClippedTextOffersItselfWholeAsItsTooltipAtOnce) {
    text->SetStaticStyle(kStaticClippedTooltip);
    text->SetLineCount(1);
    Paint();
    // The short text fits its single line, so the style alone produces no tooltip.
    EXPECT_EQ(text->GetTooltipText(kOnStatic), L"");

    text->SetText(L"A text that is far too long to be shown whole in the room that it has been given");
    // The new text has to be drawn before its rectangle and the clipping can be read.
    Paint();
    const RECT drawn = text->GetTextRect();
    const POINT onText{drawn.left + 2, (drawn.top + drawn.bottom) / 2};
    EXPECT_EQ(text->GetTooltipText(onText), text->GetText());
    // Outside the text there is no tooltip, even though the text is clipped.
    EXPECT_EQ(text->GetTooltipText({-5, -5}), L"");

    // Without the style, the text set for the tooltip is the answer.
    text->SetStaticStyle(0);
    text->SetTooltipText(L"Own");
    EXPECT_EQ(text->GetTooltipText(onText), L"Own");
}

// A text that just reaches the edge already counts as clipped. In a client area 100 wide, a
// left-aligned text from 0 to 100 is clipped and one ending at 60 is not. Aligned right, the left
// edge decides: starting at 40 is fine, starting at 0 is clipped.
TEST(IsTextClipped, LooksAtTheEdgeThatTheTextRunsTowards) {
    struct Case {
        RECT text;
        bool rightAligned;
        bool clipped;
    };
    constexpr RECT kClient{0, 0, 100, 20};
    const Case cases[] = {
        {{0, 0, 60, 20}, false, false},
        {{0, 0, 100, 20}, false, true},
        {{40, 0, 100, 20}, true, false},
        {{0, 0, 100, 20}, true, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(IsTextClipped(test.text, kClient, test.rightAligned), test.clipped)
            << test.text.left << ".." << test.text.right << (test.rightAligned ? " right" : "");
    }
}

// Centring needs a single line, no vertical alignment of its own and an area lower than two lines.
// With lines of 10, an area of 19 is centred and one of 20 is not. A line break or kTextBottom
// prevents it at 15, while an explicit kTextVerticalCentre is kept even at 40.
TEST(GetStaticTextFlags, CentresAShortTextThatSetsNoAlignmentOfItsOwn) {
    constexpr int kLine = 10;
    struct Case {
        const wchar_t* text;
        unsigned flags;
        int areaHeight;
        bool centred;
    };
    const Case cases[] = {
        {L"one line", 0, 19, true},
        {L"one line", 0, 20, false},
        {L"two\nlines", 0, 15, false},
        {L"bottom", kTextBottom, 15, false},
        {L"centred", kTextVerticalCentre, 40, true},
    };
    for (const Case& test : cases) {
        const unsigned flags = GetStaticTextFlags(test.text, test.flags, /*singleLine=*/false, test.areaHeight, kLine);
        EXPECT_EQ((flags & kTextVerticalCentre) != 0, test.centred) << test.text << " in " << test.areaHeight;
        // The ellipsis is requested in each of the cases, whatever the alignment.
        EXPECT_NE(flags & kTextEllipsis, 0u);
    }
    EXPECT_NE(GetStaticTextFlags(L"x", 0, /*singleLine=*/true, 10, kLine) & kTextSingleLine, 0u);
}

}  // namespace
