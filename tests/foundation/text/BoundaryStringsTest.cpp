#include <gtest/gtest.h>

#include <cwchar>

#include "foundation/contracts/IVTLanguage.h"
#include "foundation/text/Bstr.h"
#include "foundation/text/TranslateText.h"
#include "foundation/text/VTDllString.h"
#include "tests/foundation/text/StringInternals.h"
#include "tests/support/FakeTools.h"
#include "tests/support/StringPrinter.h"

namespace {

class ShoutingLanguage final : public IVTLanguage {
public:
    void Translate(IVTDllString* text) override {
        const int length = static_cast<int>(std::wcslen(text->GetText()));
        std::wcscat(text->GetBuffer(length + 1, /*keepContents=*/true), L"!");
        text->ReleaseBuffer(-1);
    }
    const wchar_t* GetLanguageName() override { return L"Shouting"; }
};

TEST(VTDllString, WritesThroughToItsTarget) {
    VTString target;
    VTDllString adapter(target);
    adapter.SetText(L"abcdef", 3);
    EXPECT_EQ(target, L"abc");

    adapter.GetBuffer(100, /*keepContents=*/true);
    adapter.ReleaseBuffer(2);
    EXPECT_STREQ(adapter.GetText(), L"ab");
    EXPECT_EQ(HeaderOf(target).refCount, 1);

    adapter.SetText(nullptr, -1);
    EXPECT_EQ(target, L"");
}

TEST(TranslateText, TranslatesACopyOfANonEmptyText) {
    const VTString text = L"Cancel";
    EXPECT_EQ(TranslateText(text), L"Cancel");

    ShoutingLanguage language;
    FakeTools tools;
    tools.language = &language;
    EXPECT_EQ(TranslateText(text), L"Cancel!");
    EXPECT_EQ(text, L"Cancel");
    EXPECT_EQ(TranslateText(L""), L"");
}

TEST(Bstr, PassesItsTextFromOwnerToOwner) {
    Bstr first(L"text");
    Bstr second(L"replaced");
    BSTR* variable = second.Receive();
    EXPECT_EQ(*variable, nullptr);
    *variable = first.Release();
    EXPECT_EQ(first.ToString(), L"");
    EXPECT_EQ(second.ToString(), L"text");
    EXPECT_EQ(SysStringLen(second.Get()), 4u);
}

}  // namespace
