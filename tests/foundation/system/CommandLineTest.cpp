#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/CommandLine.h"
#include "tests/support/StringPrinter.h"

namespace {

std::vector<std::wstring> Split(const wchar_t* commandLine) {
    VTStringArray arguments;
    SplitCommandLine(commandLine, arguments);
    std::vector<std::wstring> result;
    for (int i = 0; i < arguments.GetCount(); ++i) result.emplace_back(arguments[i].View());
    return result;
}

TEST(SplitCommandLine, SplitsAtBlanksOutsideQuotesAndKeepsBackslashes) {
    using Arguments = std::vector<std::wstring>;
    const std::pair<const wchar_t*, Arguments> cases[] = {
        {LR"(player.exe  "C:\Music\a b.wv"  -x )", {L"player.exe", LR"(C:\Music\a b.wv)", L"-x"}},
        {L"", {}},
        {L"   ", {}},
        {L"a\tb c", {L"a\tb", L"c"}},
        // An odd run of backslashes makes the quote an ordinary character; both stay.
        {LR"(a\"b c)", {LR"(a\"b)", L"c"}},
        {LR"(a\\\"b c)", {LR"(a\\\"b)", L"c"}},
        // An even run leaves the quote to open or close quoting.
        {LR"(a\\"b c" d)", {LR"(a\\b c)", L"d"}},
        {LR"("x\\" y)", {LR"(x\\)", L"y"}},
        {LR"(a "" b)", {L"a", L"", L"b"}},
        {LR"("")", {L""}},
        // What stands before an opening quote joins the quoted text; a closing quote always ends the argument.
        {LR"(pre"in side"post)", {L"prein side", L"post"}},
        {LR"("a"b)", {L"a", L"b"}},
        {LR"(a "unclosed  text)", {L"a", L"unclosed  text"}},
        {LR"(a ")", {L"a"}},
        {LR"(\\server\share "\\x\")", {LR"(\\server\share)", LR"(\\x\")"}},
    };
    for (const auto& [commandLine, arguments] : cases) EXPECT_EQ(Split(commandLine), arguments) << commandLine;
}

TEST(SplitCommandLine, ReplacesWhatTheArrayHeld) {
    VTStringArray arguments;
    arguments.Add(L"old");
    SplitCommandLine(L"new one", arguments);
    ASSERT_EQ(arguments.GetCount(), 2);
    EXPECT_EQ(arguments[0], L"new");
    EXPECT_EQ(arguments[1], L"one");
}

}  // namespace
