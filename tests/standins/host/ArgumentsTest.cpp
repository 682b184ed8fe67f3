/*
 * Pins down how the host reads its command line and how its string class behaves when the plug-in
 * fills it. The argument tests go from single numbers to whole decode requests, where a refusal
 * must come with its exact message. The string test runs one object through both ways of filling
 * it, by SetText and by a raw buffer, so each step starts from what the last one left.
 */
#include <gtest/gtest.h>

#include "standins/host/parts/Arguments.h"
#include "standins/host/parts/HostString.h"

namespace {

TEST(HostArguments, NumbersAreWholeAndInRange) {
    // The limits are those of a 32-bit int: 2147483648 is one too many, while -2147483648 still
    // fits. Spaces are refused on either side.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"44100", true}, {L"-1", true},    {L"+7", true},          {L"", false},
        {L" 5", false},   {L"5 ", false},   {L"5x", false},         {L"2147483648", false},
        {L"1.5", false},  {L"0x10", false}, {L"-2147483648", true},
    };
    for (const auto& [text, valid] : cases) {
        int value = 0;
        EXPECT_EQ(ParseInt(text, value), valid) << text;
    }
    // Times may have a fraction or an exponent, but must be finite and have nothing after the
    // number.
    const std::pair<const wchar_t*, bool> times[] = {{L"1500", true}, {L"2.5", true},  {L"-10", true},
                                                     {L"1e3", true},  {L"nan", false}, {L"inf", false},
                                                     {L"", false},    {L"10ms", false}};
    for (const auto& [text, valid] : times) EXPECT_EQ(IsNumber(text), valid) << text;
}

TEST(HostArguments, DecodeTakesTwoFilesAndItsOptionsInAnyOrder) {
    const wchar_t* arguments[] = {L"--seek", L"1500", L"in.wv", L"--dsd", L"3", L"out.raw", L"--dsd-limit", L"0"};
    DecodeRequest request;
    std::wstring error;
    ASSERT_TRUE(ParseDecodeArguments(arguments, request, error)) << error;
    EXPECT_EQ(request.input, L"in.wv");
    EXPECT_EQ(request.output, L"out.raw");
    // The request keeps option values as text, so they compare with strings and not with numbers.
    EXPECT_EQ(request.seekMs, L"1500");
    EXPECT_EQ(request.dsdMode, L"3");
    EXPECT_EQ(request.dsdRateLimit, L"0");
}

TEST(HostArguments, DecodeSaysWhatIsWrong) {
    // An option at the end without its value gets the same message as one with a bad value.
    const std::pair<std::vector<const wchar_t*>, const wchar_t*> cases[] = {
        {{L"in.wv"}, L"decode needs an input file and an output file"},
        {{L"a", L"b", L"c"}, L"decode needs an input file and an output file"},
        {{L"in.wv", L"out.wav", L"--seek"}, L"--seek needs a time in milliseconds"},
        {{L"in.wv", L"out.wav", L"--seek", L"soon"}, L"--seek needs a time in milliseconds"},
        {{L"in.wv", L"out.wav", L"--dsd-limit", L"-5"}, L"--dsd-limit needs a DSD bit rate of 0 or more"},
        {{L"in.wv", L"out.wav", L"--fast"}, L"unknown option --fast"},
    };
    for (const auto& [arguments, message] : cases) {
        DecodeRequest request;
        std::wstring error;
        EXPECT_FALSE(ParseDecodeArguments(arguments, request, error)) << message;
        EXPECT_EQ(error, message);
    }
}

TEST(HostString, TakesTextsAndBuffersAsThePluginWritesThem) {
    HostString text;
    text.SetText(L"abcdef", 3);
    EXPECT_EQ(text.Text(), L"abc");
    text.SetText(L"whole", -1);
    EXPECT_STREQ(text.GetText(), L"whole");
    text.SetText(nullptr, -1);
    EXPECT_STREQ(text.GetText(), L"");

    wcscpy(text.GetBuffer(10, /*keepContents=*/false), L"12345");
    // -1 takes the length from the terminator that wcscpy wrote.
    text.ReleaseBuffer(-1);
    EXPECT_EQ(text.Text(), L"12345");
    // Index 5 is where the terminator of "12345" stood. Writing over it leaves no sure end, so the
    // release below states the length, 6.
    text.GetBuffer(8, /*keepContents=*/true)[5] = L'6';
    text.ReleaseBuffer(6);
    EXPECT_EQ(text.Text(), L"123456");
    text.Empty();
    EXPECT_EQ(text.Text(), L"");
}

}  // namespace
