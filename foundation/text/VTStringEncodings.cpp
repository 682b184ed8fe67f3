/*
 * Fills strings from ANSI, UTF-8 and binary data, resolves percent-escapes and adds XML escapes.
 * The ANSI and UTF-8 decoders measure the result first and then write into a buffer of that size.
 * UrlDecode works in the string's own buffer and passes the result through DecodeUtf8Runs when an
 * escape gave a byte beyond ASCII. XmlEscape builds a second string and assigns it at the end.
 */
#include "foundation/Win32.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "foundation/text/Encodings.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/TextToNumber.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringWriter.h"

namespace {

constexpr wchar_t kLastAscii = 0x7F;
constexpr wchar_t kLastByte = 0xFF;

constexpr std::wstring_view kBase64Alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kBase64GroupBytes = 3;
constexpr size_t kBase64GroupUnits = 4;
constexpr size_t kBase64UnitBits = 6;

constexpr int kPercentEscapeLength = 3;

// A neededFlags of 0 means that the unit is escaped whatever the flags.
struct XmlEntity {
    wchar_t unit;
    int neededFlags;
    const wchar_t* escape;
};

constexpr XmlEntity kXmlEntities[] = {
    {L'&', 0, L"&amp;"},
    {L'<', 0, L"&lt;"},
    {L'>', 0, L"&gt;"},
    {L'\'', kXmlEscapeApostrophe, L"&apos;"},
    {L'"', kXmlEscapeQuote, L"&quot;"},
};

void DecodeUtf8(const char* bytes, int count, VTString& out) {
    const int length = Utf16LengthOfUtf8(bytes, count);
    if (length == 0) return out.Empty();
    VTStringWriter writer(out, length);
    Utf8ToUtf16(bytes, count, writer.Data());
    writer.SetLength(length);
}

std::string LowBytes(std::wstring_view units) {
    std::string bytes(units.size(), '\0');
    std::ranges::transform(units, bytes.begin(), [](wchar_t unit) { return static_cast<char>(unit); });
    return bytes;
}

/// Reads the units that can be bytes as UTF-8, and keeps the others.
VTString DecodeUtf8Runs(std::wstring_view text) {
    VTString result;
    while (!text.empty()) {
        const auto runEnd = std::ranges::find_if(text, [](wchar_t unit) { return unit > kLastByte; });
        const std::wstring_view run(text.begin(), runEnd);
        if (run.empty()) {
            result += text.front();
        } else {
            result += VTString::FromUTF8(LowBytes(run));
        }
        // When the front unit was kept as it is, run is empty; without the 1 the loop would not
        // advance.
        text.remove_prefix(std::max<size_t>(run.size(), 1));
    }
    return result;
}

/// The byte of the percent-escape that `text` ends with.
std::optional<wchar_t> TrailingPercentEscape(std::wstring_view text) {
    if (text.size() < kPercentEscapeLength) return std::nullopt;
    const std::wstring_view escape = text.substr(text.size() - kPercentEscapeLength);
    if (escape[0] != L'%' || escape.find_first_not_of(L"0123456789ABCDEFabcdef", 1) != std::wstring_view::npos) {
        return std::nullopt;
    }
    const wchar_t digits[] = {escape[1], escape[2], L'\0'};
    return static_cast<wchar_t>(HexTextToInt(digits));
}

const wchar_t* XmlEntityFor(wchar_t unit, int flags) {
    for (const XmlEntity& entity : kXmlEntities) {
        if (entity.unit == unit && (flags & entity.neededFlags) == entity.neededFlags) return entity.escape;
    }
    return nullptr;
}

bool IsEscapedControl(wchar_t unit, int flags) {
    return flags & kXmlEscapeControls && unit < L' ' && unit != L'\t' && unit != L'\n' && unit != L'\r';
}

// Expects a unit that XmlEscape found in need of an escape, so one without an entity is a control
// character.
void AppendXmlEscape(VTString& out, wchar_t unit, int flags) {
    if (const wchar_t* entity = XmlEntityFor(unit, flags)) {
        out += entity;
    } else if (flags & kXmlMaskControls && unit != L'\x01') {
        out += L'?';
    } else {
        AppendFormat(out, L"&#x%x;", unit);
    }
}

}  // namespace

void VTString::SetAnsi(const char* text) {
    // The size includes the terminator, so 1 is an empty text and 0 a failed call; "abc" gives 4,
    // and a length of 3.
    const int size = text ? MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0) : 0;
    if (size <= 1) return Empty();
    VTStringWriter writer(*this, size - 1);
    // A failed conversion returns 0, and max keeps the resulting -1 from reaching SetLength.
    writer.SetLength(std::max(MultiByteToWideChar(CP_ACP, 0, text, -1, writer.Data(), size) - 1, 0));
}

void VTString::SetUTF8(const char* text) {
    DecodeUtf8(text, kUpToTerminator, *this);
}

VTString VTString::FromUTF8(std::string_view bytes) {
    VTString text;
    DecodeUtf8(bytes.data(), CheckedTextLength(bytes.size()), text);
    return text;
}

void VTString::SetUTF8FromUnits(const VTString& bytes) {
    // The bytes are copied out first, so the argument may be this string itself.
    SetUTF8(LowBytes(bytes.View()).c_str());
}

void VTString::SetBase64(std::span<const uint8_t> record) {
    const size_t groups = (record.size() + kBase64GroupBytes - 1) / kBase64GroupBytes;
    VTStringWriter writer(*this, CheckedTextLength(groups * kBase64GroupUnits), /*exact=*/false);
    while (!record.empty()) {
        const size_t bytes = std::min(record.size(), kBase64GroupBytes);
        uint32_t bits = 0;
        for (size_t i = 0; i < kBase64GroupBytes; ++i) bits = bits << CHAR_BIT | (i < bytes ? record[i] : 0);
        for (size_t i = 0; i < kBase64GroupUnits; ++i) {
            const size_t shift = (kBase64GroupUnits - 1 - i) * kBase64UnitBits;
            // A group of n bytes fills n + 1 units, and "=" the rest: the single byte 0x4D gives
            // the six-bit values 19 and 16, so "TQ==".
            writer.Put(i <= bytes ? kBase64Alphabet[(bits >> shift) % kBase64Alphabet.size()] : L'=');
        }
        record = record.subspan(bytes);
    }
}

void VTString::UrlDecode() {
    if (View().find(L'%') == std::wstring_view::npos) return;

    wchar_t* buffer = GetBuffer(GetLength(), /*exact=*/true, /*keepContents=*/true);
    int length = 0;
    bool isUtf8 = false;
    // Reads and writes the same buffer. Each unit read adds at most one unit, so writing never
    // overtakes reading.
    for (const wchar_t unit : View()) {
        buffer[length++] = unit;
        // The test looks at the decoded text: in "%2541" the first three units shrink to "%", and
        // "41" then completes a new escape.
        if (const std::optional<wchar_t> byte = TrailingPercentEscape(std::wstring_view(buffer, length))) {
            length -= kPercentEscapeLength;
            buffer[length++] = *byte;
            isUtf8 |= *byte > kLastAscii;
        }
    }
    // Must come before the next step, which reads m_text up to its terminator.
    ReleaseBuffer(length);
    if (isUtf8) *this = DecodeUtf8Runs(m_text);
}

void VTString::XmlEscape(int flags) {
    const auto needsEscape = [flags](wchar_t unit) {
        return XmlEntityFor(unit, flags) || IsEscapedControl(unit, flags);
    };
    std::wstring_view rest = View();
    if (std::ranges::none_of(rest, needsEscape)) return;

    VTString escaped;
    // Reserves a tenth more than the source, 110 units for 100, and then starts as an empty
    // string; a longer result grows by appending.
    escaped.GetBuffer(CheckedTextLength(rest.size() + rest.size() / 10), /*exact=*/true, /*keepContents=*/false);
    escaped.ReleaseBuffer(0);
    while (true) {
        const std::wstring_view plain(rest.begin(), std::ranges::find_if(rest, needsEscape));
        escaped += plain;
        // Also ends the loop after an escape at the very end, as rest and plain are both empty
        // then.
        if (plain.size() == rest.size()) break;
        AppendXmlEscape(escaped, rest[plain.size()], flags);
        rest.remove_prefix(plain.size() + 1);
    }
    *this = escaped;
}
