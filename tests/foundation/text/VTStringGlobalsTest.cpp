#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/VTStringGlobals.h"
#include "tests/support/CheckedHeap.h"

namespace {

class StringManager : public testing::Test {
protected:
    ~StringManager() override { m_manager.CloseCache(); }

    VTStringHeader* Cache(int capacity) {
        VTStringHeader* header = m_manager.Allocate(capacity - 1, /*useCache=*/false);
        m_manager.Free(header);
        return header;
    }

    std::wstring Take(wchar_t* text) {
        VTStringHeader* header = VTStringHeader::Of(text);
        std::wstring contents(text, header->length);
        EXPECT_EQ(text[header->length], L'\0');
        if (text != m_manager.GetNilString()) m_manager.Free(header);
        return contents;
    }

    VTStringGlobals m_manager;
};

TEST_F(StringManager, CachesSixteenSmallBlocks) {
    const long before = LiveAllocations();
    Cache(1032);
    EXPECT_EQ(LiveAllocations() - before, 0);
    for (int i = 0; i < 17; ++i) Cache(1031);
    m_manager.Free(nullptr);
    EXPECT_EQ(LiveAllocations() - before, 16);
}

TEST_F(StringManager, ReusesTheBestFitOrTheFirstThatIsGoodEnough) {
    for (int capacity : {10, 100, 40, 26, 11, 1031}) Cache(capacity);
    const std::pair<int, int> charsAndCapacity[] = {{1031, 1032}, {10, 26}, {10, 11}, {10, 40}, {1030, 1031}};
    std::vector<VTStringHeader*> taken;
    for (auto [chars, capacity] : charsAndCapacity) {
        taken.push_back(m_manager.Allocate(chars, /*useCache=*/true));
        EXPECT_EQ(taken.back()->capacity, capacity);
        EXPECT_EQ(taken.back()->length, chars);
        EXPECT_EQ(taken.back()->refCount, 1);
    }
    for (VTStringHeader* header : taken) m_manager.Free(header);
}

TEST_F(StringManager, KeepsNothingOnceItsCacheIsClosed) {
    const long before = LiveAllocations();
    wchar_t* lateText = m_manager.FromBytes("released after the module's end");
    Cache(8);
    m_manager.CloseCache();
    Take(lateText);
    Take(m_manager.NewEmpty());
    EXPECT_EQ(LiveAllocations(), before);
}

TEST_F(StringManager, BuildsTexts) {
    using namespace std::string_literals;
    const auto fromText = [&](int length, int allocLength, bool lengthExact) {
        return Take(m_manager.FromText(L"ab\0cd", length, allocLength, /*keepEmptyAllocation=*/false, lengthExact,
                                       /*useCache=*/true));
    };
    EXPECT_EQ(fromText(-1, -1, /*lengthExact=*/true), L"ab");
    EXPECT_EQ(fromText(4, -1, /*lengthExact=*/false), L"ab");
    EXPECT_EQ(fromText(4, -1, /*lengthExact=*/true), L"ab\0c"s);
    EXPECT_EQ(fromText(4, 1, /*lengthExact=*/true), L"a");
    EXPECT_EQ(Take(m_manager.FromBytes("a\x80\xFF")), L"a\x80\xFF");
    EXPECT_EQ(Take(m_manager.NewZeroed(2)), L"\0\0"s);
    EXPECT_EQ(m_manager.NewZeroed(0), m_manager.GetNilString());
    EXPECT_EQ(m_manager.FromBytes(nullptr), m_manager.GetNilString());
}

TEST_F(StringManager, ClassifiesUnitsInsideAndBeyondItsTables) {
    using enum CharClass;
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    m_manager.BuildCharTables(/*setLocale=*/true);

    const std::pair<wchar_t, CharClass> members[] = {
        {L'7', Digit},       {L'q', Letter},    {L'\t', Space},   {L'Q', Upper},   {L'q', Lower},
        {L'!', Punctuation}, {0xA0, Printable}, {0x0416, Letter}, {0x2003, Space},
    };
    for (auto [unit, charClass] : members) {
        EXPECT_TRUE(m_manager.HasClass(unit, charClass)) << int{unit};
        EXPECT_FALSE(m_manager.HasClass(L'\x01', charClass));
    }
    EXPECT_FALSE(m_manager.HasClass(0x0416, Digit));
    EXPECT_EQ(m_manager.Lower(0xC9), 0xE9);
    EXPECT_EQ(m_manager.Lower(0x0416), 0x0436);
    std::setlocale(LC_ALL, locale.c_str());
}

}  // namespace
