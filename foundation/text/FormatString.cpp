#include "foundation/text/FormatString.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>
#include <optional>

#include "foundation/text/NumberToText.h"
#include "foundation/text/TextToNumber.h"
#include "foundation/text/VTStringGlobals.h"

namespace {

using ArgType = VTFormatArg::Type;

constexpr const wchar_t* kNullText = L"(null)";
constexpr int kHexDigitsOf32Bits = 8;
constexpr int kHexDigitsOf64Bits = 16;

/// Size prefixes mean nothing here, as every integer has 64 bits. They are passed over before these letters.
struct SizePrefix {
    std::wstring_view prefix;
    std::wstring_view letters;
};
constexpr SizePrefix kSizePrefixes[] = {{L"I64", L"du"}, {L"l", L"dsxu"}};

struct Conversion {
    bool padWithBlanks = false;
    std::optional<int> width;
    std::optional<int> precision;
    /// Zero when the format ends first.
    wchar_t letter = L'\0';

    int MinDigits() const { return width.value_or(precision.value_or(0)); }
    int PaddingFlag() const { return padWithBlanks ? kNumberPadWithBlanks : 0; }
};

bool Skip(std::wstring_view& format, wchar_t unit) {
    const bool found = format.starts_with(unit);
    if (found) format.remove_prefix(1);
    return found;
}

std::optional<int> ReadCount(std::wstring_view& format) {
    std::optional<int> count;
    for (; !format.empty() && IsDigit(format.front()); format.remove_prefix(1)) {
        const int64_t longer = int64_t{count.value_or(0)} * 10 + std::max(UnicodeDigitValue(format.front()), 0);
        count = static_cast<int>(std::min<int64_t>(longer, kMaxTextLength));
    }
    return count;
}

void SkipSizePrefix(std::wstring_view& format) {
    for (const auto& [prefix, letters] : kSizePrefixes) {
        if (format.starts_with(prefix) && format.substr(prefix.size(), 1).find_first_of(letters) == 0) {
            return format.remove_prefix(prefix.size());
        }
    }
}

/// Takes what follows a percent sign off the format.
Conversion ReadConversion(std::wstring_view& format) {
    Conversion conversion;
    conversion.padWithBlanks = Skip(format, L' ');
    conversion.width = ReadCount(format);
    if (Skip(format, L'.')) conversion.precision = ReadCount(format).value_or(0);
    SkipSizePrefix(format);
    if (!format.empty()) {
        conversion.letter = format.front();
        format.remove_prefix(1);
    }
    return conversion;
}

int64_t IntegerOf(const VTFormatArg& arg) {
    return arg.type == ArgType::Integer ? arg.value.integer : 0;
}

/// Lets `write(buffer, position)` put a number straight into the room behind the text.
template <class Write>
void AppendNumber(VTString& out, Write write) {
    const int length = out.GetLength();
    const int room = CheckedTextLength(int64_t{length} + kNumberBufferSize);
    int written = 0;
    write(out.GetBuffer(room, /*exact=*/false, /*keepContents=*/true) + length, written);
    out.ReleaseBuffer(length + written);
}

void AppendDigits(VTString& out, uint64_t value, int minDigits, int radix, int flags) {
    AppendNumber(out, [&](wchar_t* buffer, int& at) { AppendUnsigned(buffer, at, value, minDigits, radix, flags); });
}

void AppendHex(VTString& out, int64_t value, int minDigits, int flags) {
    constexpr int kHalf = std::numeric_limits<uint32_t>::digits;
    const bool signExtended = value >> kHalf == -1;
    if (signExtended && minDigits <= kHexDigitsOf32Bits) value = static_cast<uint32_t>(value);
    AppendDigits(out, value, minDigits, /*radix=*/16, flags);
}

void WriteText(const Conversion& conversion, const VTFormatArg& arg, VTString& out) {
    const size_t limit = conversion.width.value_or(kMaxTextLength);
    if (arg.type == ArgType::Utf16) {
        const wchar_t* text = arg.value.utf16;
        out += text ? std::wstring_view(text, wcsnlen(text, limit)) : kNullText;
    } else if (arg.type == ArgType::Utf8) {
        const char* text = arg.value.utf8;
        out += text ? VTString::FromUTF8({text, strnlen(text, limit)}) : kNullText;
    } else if (arg.type == ArgType::String && arg.value.string) {
        out += arg.value.string->View().substr(0, limit);
    }
}

void WriteUnit(const Conversion& /*conversion*/, const VTFormatArg& arg, VTString& out) {
    const int64_t unit = IntegerOf(arg);
    if (unit > 0 && unit <= std::numeric_limits<wchar_t>::max()) out += static_cast<wchar_t>(unit);
}

void WriteSigned(const Conversion& conversion, const VTFormatArg& arg, VTString& out) {
    AppendNumber(out, [&](wchar_t* buffer, int& at) {
        FormatInt(buffer, kNumberBufferSize, at, IntegerOf(arg), conversion.MinDigits(), /*radix=*/10,
                  conversion.PaddingFlag());
    });
}

void WriteUnsigned(const Conversion& conversion, const VTFormatArg& arg, VTString& out) {
    AppendDigits(out, IntegerOf(arg), conversion.MinDigits(), /*radix=*/10, conversion.PaddingFlag());
}

void WriteHex(const Conversion& conversion, const VTFormatArg& arg, VTString& out) {
    const int caseFlag = conversion.letter == L'x' ? kNumberLowerCase : 0;
    AppendHex(out, IntegerOf(arg), conversion.MinDigits(), conversion.PaddingFlag() | caseFlag);
}

void WritePrefixedHex(const Conversion& conversion, const VTFormatArg& arg, VTString& out) {
    const int minDigits = std::max(conversion.MinDigits(), kHexDigitsOf32Bits);
    AppendHex(out, IntegerOf(arg), minDigits, conversion.PaddingFlag() | kNumberHexPrefix);
}

void WritePointer(const Conversion& conversion, const VTFormatArg& arg, VTString& out) {
    const int minDigits = std::max(conversion.width.value_or(0), kHexDigitsOf64Bits);
    AppendHex(out, IntegerOf(arg), minDigits, conversion.PaddingFlag());
}

void WriteDouble(const Conversion& conversion, const VTFormatArg& arg, VTString& out) {
    VTString number;
    number.SetDouble(arg.type == ArgType::Double ? arg.value.real : 0,
                     conversion.precision.value_or(VTString::kAllDecimals), /*fixed=*/conversion.precision.has_value(),
                     conversion.width.value_or(0));
    out += number.View();
}

/// The conversions that take an argument.
struct Writer {
    wchar_t letter;
    void (*write)(const Conversion&, const VTFormatArg&, VTString&);
};
constexpr Writer kWriters[] = {
    {L's', WriteText},        {L'S', WriteText},     {L'c', WriteUnit},   {L'd', WriteSigned},
    {L'i', WriteSigned},      {L'u', WriteUnsigned}, {L'x', WriteHex},    {L'X', WriteHex},
    {L'h', WritePrefixedHex}, {L'p', WritePointer},  {L'f', WriteDouble},
};

}  // namespace

void FormatString(const wchar_t* format, const VTFormatArg* const* args, int count, VTString& out) {
    std::wstring_view rest = ViewOf(format);
    int nextArg = 0;
    while (true) {
        const std::wstring_view literal = rest.substr(0, rest.find(L'%'));
        out += literal;
        rest.remove_prefix(literal.size());
        if (!Skip(rest, L'%')) return;

        const Conversion conversion = ReadConversion(rest);
        const Writer* writer = std::ranges::find(kWriters, conversion.letter, &Writer::letter);
        if (writer != std::end(kWriters)) {
            const VTFormatArg* arg = args && nextArg < count ? args[nextArg++] : nullptr;
            writer->write(conversion, arg ? *arg : VTFormatArg{}, out);
        } else if (conversion.letter != L'\0') {
            out += conversion.letter;
        }
    }
}
