#include "foundation/text/Encodings.h"

#include "foundation/Win32.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "foundation/text/VTString.h"

namespace {

constexpr uint32_t kFirstTwoByteCode = 0x80;
constexpr uint32_t kFirstThreeByteCode = 0x800;
constexpr uint32_t kFirstPairCode = 0x10000;

constexpr uint32_t kHighSurrogate = 0xD800;
constexpr uint32_t kLowSurrogate = 0xDC00;
constexpr uint32_t kLastSurrogate = 0xDFFF;
constexpr int kSurrogateBits = 10;
constexpr uint32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr int kLongestSequence = 4;
/// The marks of the first byte, by the length of its sequence.
constexpr uint32_t kLeadMarks[kLongestSequence + 1] = {0, 0, 0xC0, 0xE0, 0xF0};
/// The bits of the code that the first byte carries. Two surrogates that are not a pair can make a code beyond
/// U+10FFFF, whose surplus bits are dropped rather than spoil the mark.
constexpr uint32_t kLeadPayloads[kLongestSequence + 1] = {0, 0x7F, 0x1F, 0x0F, 0x07};
constexpr uint32_t kContinuationMark = 0x80;
constexpr int kContinuationBits = 6;
constexpr uint32_t kContinuationMask = (1 << kContinuationBits) - 1;

bool IsSurrogate(wchar_t unit) {
    return unit >= kHighSurrogate && unit <= kLastSurrogate;
}

bool IsContinuation(uint8_t byte) {
    return (byte & ~kContinuationMask) == kContinuationMark;
}

std::wstring_view UnitsOf(const wchar_t* text, int count) {
    return text && count >= 0 ? std::wstring_view(text, count) : ViewOf(text);
}

std::string_view BytesOf(const char* text, int count) {
    if (!text) return {};
    return {text, count < 0 ? std::strlen(text) : strnlen(text, count)};
}

template <class PutByte>
void Encode(std::wstring_view text, PutByte put) {
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        int length = code < kFirstTwoByteCode ? 1 : code < kFirstThreeByteCode ? 2 : 3;
        if (IsSurrogate(text[i]) && i + 1 < text.size() && IsSurrogate(text[i + 1])) {
            code = kFirstPairCode + ((code - kHighSurrogate) << kSurrogateBits) + (text[++i] - kLowSurrogate);
            length = kLongestSequence;
        }
        int shift = (length - 1) * kContinuationBits;
        put(static_cast<char>(kLeadMarks[length] | (code >> shift & kLeadPayloads[length])));
        while ((shift -= kContinuationBits) >= 0) {
            put(static_cast<char>(kContinuationMark | (code >> shift & kContinuationMask)));
        }
    }
}

/// The length of the whole sequence that `bytes` begins with; 1 when its first byte stands alone.
int SequenceLength(std::string_view bytes) {
    const int length = std::countl_one(static_cast<uint8_t>(bytes[0]));
    if (length < 2 || length > kLongestSequence || length > std::ssize(bytes)) return 1;
    return std::ranges::all_of(bytes.substr(1, length - 1), IsContinuation) ? length : 1;
}

template <class PutUnit>
void Decode(std::string_view bytes, PutUnit put) {
    while (!bytes.empty()) {
        uint32_t code = static_cast<uint8_t>(bytes[0]);
        const int length = code < kFirstTwoByteCode ? 1 : SequenceLength(bytes);
        code -= kLeadMarks[length];
        for (int i = 1; i < length; ++i) code = code << kContinuationBits | (bytes[i] & kContinuationMask);
        bytes.remove_prefix(length);

        if (length == kLongestSequence) {
            code -= kFirstPairCode;
            put(static_cast<wchar_t>(kHighSurrogate | (code >> kSurrogateBits & kSurrogateMask)));
            code = kLowSurrogate | (code & kSurrogateMask);
        }
        put(static_cast<wchar_t>(code));
    }
}

}  // namespace

int Utf8Length(const wchar_t* text, int count) {
    size_t length = 1;
    Encode(UnitsOf(text, count), [&](char) { ++length; });
    return CheckedTextLength(length);
}

int Utf16ToUtf8(const wchar_t* text, char* out, int count) {
    int length = 0;
    Encode(UnitsOf(text, count), [&](char byte) { out[length++] = byte; });
    out[length] = '\0';
    return length;
}

std::string ToUtf8(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    Encode(text, [&](char byte) { bytes += byte; });
    return bytes;
}

int Utf16LengthOfUtf8(const char* text, int count) {
    size_t length = 0;
    Decode(BytesOf(text, count), [&](wchar_t) { ++length; });
    return CheckedTextLength(length);
}

void Utf8ToUtf16(const char* text, int count, wchar_t* out) {
    Decode(BytesOf(text, count), [&](wchar_t unit) { *out++ = unit; });
    *out = L'\0';
}

std::unique_ptr<char[]> WideToAnsi(const wchar_t* text) {
    const auto convert = [text](char* out, int size) {
        return WideCharToMultiByte(CP_ACP, 0, text, -1, out, size, nullptr, nullptr);
    };
    const int size = text ? convert(nullptr, 0) : 0;
    if (size == 0) return nullptr;
    auto bytes = std::make_unique<char[]>(size);
    if (convert(bytes.get(), size) == 0) return nullptr;
    return bytes;
}
