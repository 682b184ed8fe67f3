#include "apetag/Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace APE {
namespace {

constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr uint8_t kContinuation = 0x80;
constexpr int kContinuationBits = 6;
constexpr uint8_t kContinuationMask = (1 << kContinuationBits) - 1;

/// The forms of a UTF-8 sequence, by its number of continuation bytes.
constexpr struct {
    uint8_t marker;
    char32_t first;
} kSequences[] = {{0x00, 0}, {0xC0, 0x80}, {0xE0, 0x800}, {0xF0, kFirstSupplementary}};
constexpr int kMaxContinuations = std::ssize(kSequences) - 1;

bool IsIn(char32_t surrogates, char32_t unit) {
    return (unit & ~kSurrogateMask) == surrogates;
}

char32_t Validated(char32_t code) {
    return code > kLastCodePoint || IsIn(kHighSurrogates, code) || IsIn(kLowSurrogates, code) ? kReplacement : code;
}

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    if (lead < kContinuation) return lead;

    const int continuations = std::countl_one(lead) - 1;
    if (continuations < 1 || continuations > kMaxContinuations) return kReplacement;
    char32_t code = lead ^ kSequences[continuations].marker;
    for (int i = 0; i < continuations; ++i) {
        if (text.empty() || (static_cast<uint8_t>(text.front()) & ~kContinuationMask) != kContinuation) {
            return kReplacement;
        }
        code = code << kContinuationBits | (text.front() & kContinuationMask);
        text.remove_prefix(1);
    }
    return code < kSequences[continuations].first ? kReplacement : Validated(code);
}

char32_t TakeCodePoint(std::wstring_view& text) {
    const auto unit = static_cast<char32_t>(text.front());
    text.remove_prefix(1);
    if (!IsIn(kHighSurrogates, unit) || text.empty() || !IsIn(kLowSurrogates, text.front())) return Validated(unit);

    const char32_t low = text.front() & kSurrogateMask;
    text.remove_prefix(1);
    return kFirstSupplementary + ((unit & kSurrogateMask) << kSurrogateBits | low);
}

void Append(std::string& text, char32_t code) {
    int continuations = kMaxContinuations;
    while (code < kSequences[continuations].first) --continuations;
    text += static_cast<char>(kSequences[continuations].marker | code >> (continuations * kContinuationBits));
    while (continuations-- > 0) {
        text += static_cast<char>(kContinuation | (code >> (continuations * kContinuationBits) & kContinuationMask));
    }
}

void Append(std::wstring& text, char32_t code) {
    if (kWideIsUtf16 && code >= kFirstSupplementary) {
        text += static_cast<wchar_t>(kHighSurrogates | (code - kFirstSupplementary) >> kSurrogateBits);
        code = kLowSurrogates | (code & kSurrogateMask);
    }
    text += static_cast<wchar_t>(code);
}

template <class To, class From>
To Convert(From text) {
    To converted;
    converted.reserve(text.size());
    while (!text.empty()) Append(converted, TakeCodePoint(text));
    return converted;
}

int LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view text) {
    return Convert<std::wstring>(text);
}

std::string WideToUtf8(std::wstring_view text) {
    return Convert<std::string>(text);
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string converted;
    for (const char c : text) Append(converted, static_cast<uint8_t>(c));
    return converted;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerCase, LowerCase);
}

}  // namespace APE
