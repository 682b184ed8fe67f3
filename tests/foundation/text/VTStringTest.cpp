/*
 * Checks a reference-counted string whose copies share one block until one of them is written. The
 * tests look behind the public methods through HeaderOf, which exposes a block's count, capacity
 * and manager, and through ShareText, which compares the texts behind two strings. Where a
 * LeakCheck is used it is the first local, so that it is destroyed after the strings have let go
 * of their blocks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/text/VTString.h"
#include "foundation/text/VTStringGlobals.h"
#include "foundation/text/VTStringWriter.h"
#include "tests/foundation/text/StringInternals.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StringPrinter.h"

namespace {

/// Too long for the cache, so that its block is exactly as large as asked and is poisoned when freed.
VTString LongText() {
    return VTString(std::wstring(2000, L'x') + L"yz");
}

TEST(VTString, CopiesShareUntilOneIsWritten) {
    const LeakCheck leaks;
    const VTString original = L"abc";
    VTString copy = original;
    VTString assigned = L"other";
    assigned = copy;
    EXPECT_EQ(HeaderOf(original).refCount, 3);

    // The write moves copy to a block of its own and the emptying gives up assigned's share, which
    // brings the count from 3 back to 1.
    copy += L'd';
    assigned.Empty();
    EXPECT_EQ(original, L"abc");
    EXPECT_EQ(copy, L"abcd");
    EXPECT_TRUE(ShareText(assigned, VTString()));
    EXPECT_EQ(HeaderOf(original).refCount, 1);
}

TEST(VTString, AnEmptiedStringKeepsItsBlockToItself) {
    VTString text = L"abc";
    const wchar_t* block = text.GetText();
    text = VTString();
    EXPECT_EQ(text.GetText(), block);
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(ShareText(VTString(text), VTString(nullptr)));
    EXPECT_EQ(HeaderOf(VTString()).refCount, 0x7FFFFC17);
}

TEST(VTString, ALockedTextIsNeverShared) {
    const LeakCheck leaks;
    VTString locked = L"abc";
    locked.GetBuffer(-1, /*exact=*/true, /*keepContents=*/true);
    const VTString copy = locked;
    EXPECT_FALSE(ShareText(copy, locked));

    // The locked target must stay locked and apart from its source, because the caller of
    // GetBuffer may still hold the pointer.
    locked = copy;
    EXPECT_FALSE(ShareText(copy, locked));
    EXPECT_TRUE(HeaderOf(locked).IsLocked());

    const VTString moved = std::move(locked);
    EXPECT_EQ(moved, L"abc");
    EXPECT_EQ(HeaderOf(moved).refCount, 1);
}

TEST(VTString, AMovedLockedTextEndsAtItsRecordedLength) {
    const LeakCheck leaks;
    VTString locked = L"abc";
    // Five letters are written but no release records them, so the length stays 3 and the move has
    // to put the terminator back after abc.
    std::wcscpy(locked.GetBuffer(5, /*exact=*/true, /*keepContents=*/true), L"abcde");
    const VTString moved = std::move(locked);
    EXPECT_STREQ(moved.GetText(), L"abc");
    EXPECT_EQ(moved.GetLength(), 3);
    EXPECT_EQ(HeaderOf(moved).refCount, 1);
}

TEST(VTString, CopiesTheTextOfAnotherModule) {
    VTStringGlobals otherManager;
    otherManager.CloseCache();
    wchar_t* otherText = otherManager.FromBytes("foreign");
    VTString foreign;
    // Plants the other manager's text by overwriting the string's bytes, which works only while a
    // VTString is one pointer to its text. The string is declared after otherManager and so is
    // destroyed before it.
    std::memcpy(static_cast<void*>(&foreign), &otherText, sizeof otherText);

    VTString assigned;
    assigned = foreign;
    EXPECT_EQ(assigned, L"foreign");
    EXPECT_EQ(HeaderOf(assigned).manager, &GetStringManager());
    EXPECT_EQ(HeaderOf(VTString(foreign)).manager, &GetStringManager());
}

TEST(VTString, GrowsByDoublingAndThenInSteps) {
    // Both numbers leave out the terminator, which the capacity adds. While sizes double, a
    // request equal to a size moves on to the next, 2048 to 4096; at 0x200000 an exact fit is
    // kept.
    const std::pair<int, int> askedAndGiven[] = {
        {2047, 2048}, {2048, 4096}, {0x100000, 0x200000}, {0x100001, 0x200000}, {0x200000, 0x200000}};
    for (auto [asked, given] : askedAndGiven) {
        VTString text = L"abc";
        EXPECT_STREQ(text.GetBuffer(asked, /*exact=*/false, /*keepContents=*/true), L"abc");
        EXPECT_EQ(HeaderOf(text).capacity, given + 1);
    }
}

TEST(VTString, ASharedTextGivesAPrivateBufferOfTheSizeAskedFor) {
    const VTString original = L"abc";
    VTString text = original;
    EXPECT_STREQ(text.GetBuffer(2000, /*exact=*/false, /*keepContents=*/false), L"");
    EXPECT_EQ(HeaderOf(text).capacity, 2001);

    VTString empty;
    EXPECT_NE(empty.GetBuffer(0, /*exact=*/true, /*keepContents=*/true), VTString().GetText());
}

TEST(VTString, TakesTextFromInsideItself) {
    const std::wstring start(LongText().View());
    // Runs the change once on a sole owner, whose block may be replaced while the source still
    // points into it, and once on a shared text, where holder must keep the old characters.
    const auto check = [&](auto change, const std::wstring& expected) {
        VTString text = LongText();
        change(text);
        EXPECT_EQ(text.View(), expected);

        const VTString holder = text = LongText();
        change(text);
        EXPECT_EQ(text.View(), expected);
        EXPECT_EQ(holder.View(), start);
    };
    check([](VTString& text) { text.Append(text); }, start + start);
    check([](VTString& text) { text.Append(text.GetText() + 2000, 2); }, start + L"yz");
    check([](VTString& text) { text.Assign(text.GetText() + 1); }, start.substr(1));
    check([](VTString& text) { text.AppendToken(text.GetText()); }, start + L"(2002:" + start + L")");
    check([](VTString& text) { text.AppendFolder(text); }, start + L"\\" + start + L"\\");
}

TEST(VTString, StaysIntactWhenItCannotGrow) {
    const LeakCheck leaks;
    VTString text = LongText();
    EXPECT_THROW(text.Append(L"x", INT_MAX), std::bad_alloc);
    // The terminator takes INT_MAX over the limit of an int, and INT_MAX - 5 goes over it once it
    // is rounded up to a growth step.
    EXPECT_THROW(text.GetBuffer(INT_MAX, /*exact=*/true, /*keepContents=*/true), std::bad_alloc);
    EXPECT_THROW(text.GetBuffer(INT_MAX - 5, /*exact=*/false, /*keepContents=*/true), std::bad_alloc);
    {
        const ScopedOutOfMemory noMemory;
        EXPECT_THROW(text += L"more", std::bad_alloc);
    }
    EXPECT_EQ(text, LongText());
    EXPECT_EQ(HeaderOf(text).refCount, 1);
}

TEST(VTString, CopiesOfOneTextLiveOnManyThreads) {
    const VTString shared = L"shared";
    {
        // The threads are joined at the end of this scope, so the count read after it is final.
        std::vector<std::jthread> threads(4);
        for (std::jthread& thread : threads) {
            thread = std::jthread([&shared] {
                for (int i = 0; i < 20000; ++i) {
                    VTString copy = shared;
                    copy += VTString::FromInt(i);
                    ASSERT_EQ(copy.View(), L"shared" + std::to_wstring(i));
                }
            });
        }
    }
    EXPECT_EQ(HeaderOf(shared).refCount, 1);
}

TEST(VTStringWriter, ReleasesTheBufferAtTheRecordedLengthWhenUnwound) {
    VTString text = L"ab";
    const auto writeAndFail = [&] {
        VTStringWriter writer(text, 10, /*exact=*/true, /*keepContents=*/true);
        writer.Put(L"cd");
        // This overwrites the terminator behind the recorded length of 4, and the writer's
        // destructor must put it back while the exception unwinds.
        writer.Data()[4] = L'!';
        throw std::runtime_error("interrupted");
    };
    EXPECT_THROW(writeAndFail(), std::runtime_error);
    EXPECT_STREQ(text.GetText(), L"abcd");
    EXPECT_EQ(text.GetLength(), 4);
    EXPECT_EQ(HeaderOf(text).refCount, 1);
}

}  // namespace
