#include <algorithm>
#include <optional>

#include "foundation/text/NumberToText.h"
#include "foundation/text/TextToNumber.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringGlobals.h"
#include "foundation/text/VTStringWriter.h"

namespace {

/// Tokens come in long runs, so room is asked for in steps of this many units.
constexpr size_t kTokenGrowthStep = 1024;

bool Skip(const VTString& text, int& position, wchar_t unit) {
    if (text[position] != unit) return false;
    ++position;
    return true;
}

/// A length too large for any text comes out as `kMaxTextLength`, which no token can hold.
std::optional<int> ReadLength(const VTString& text, int& position) {
    const int start = position;
    int64_t length = 0;
    for (; text[position] >= L'0' && text[position] <= L'9'; ++position) {
        length = std::min<int64_t>(length * 10 + (text[position] - L'0'), kMaxTextLength);
    }
    return position > start ? std::optional(static_cast<int>(length)) : std::nullopt;
}

std::optional<std::wstring_view> ParseToken(const VTString& text, int& position) {
    if (position < 0 || position >= text.GetLength() || !Skip(text, position, L'(')) return std::nullopt;
    const std::optional<int> length = ReadLength(text, position);
    if (!length || !Skip(text, position, L':')) return std::nullopt;
    if (*length >= text.GetLength() - position || text[position + *length] != L')') return std::nullopt;

    const std::wstring_view contents = text.View().substr(position, *length);
    position += *length + 1;
    return contents;
}

}  // namespace

void VTString::AppendToken(const wchar_t* text) {
    const int length = CheckedTextLength(ViewOf(text).size());
    wchar_t head[kNumberBufferSize] = {L'('};
    int headLength = 1;
    AppendUnsigned(head, headLength, length, /*minDigits=*/0, /*radix=*/10, /*flags=*/0);
    head[headLength++] = L':';

    const size_t newLength = View().size() + headLength + length + 1;
    const int room = CheckedTextLength((newLength / kTokenGrowthStep + 1) * kTokenGrowthStep);
    text = LockForCopy(room, /*exact=*/false, text);

    VTStringWriter writer(*this, room, /*exact=*/false, /*keepContents=*/true);
    writer.Put(std::wstring_view(head, headLength));
    writer.Put(std::wstring_view(text, length));
    writer.Put(L')');
}

bool VTString::ReadToken(int& position, VTString& out) const {
    const std::optional<std::wstring_view> token = &out == this ? std::nullopt : ParseToken(*this, position);
    if (token) {
        out.SetText(token->data(), static_cast<int>(token->size()));
    } else {
        out.Empty();
    }
    return token.has_value();
}

int VTString::ReadIntToken(int& position, int fallback) const {
    VTString token;
    ReadToken(position, token);
    return token.IsEmpty() ? fallback : TextToInt(token.GetText());
}

bool IsLengthToken(const wchar_t* text) {
    if (!text || text[0] != L'(' || !IsDigit(text[1])) return false;
    ++text;
    while (IsDigit(*text)) ++text;
    return *text == L':';
}
