#include "foundation/xml/XMLEscape.h"

#include <optional>
#include <string_view>

#include "foundation/text/TextToNumber.h"

namespace {

/// A reference as it is written, and the unit that it stands for.
struct Reference {
    std::wstring_view text;
    wchar_t unit;
};

constexpr Reference kEntities[] = {
    {L"&lt;", L'<'}, {L"&amp;", L'&'}, {L"&gt;", L'>'}, {L"&apos;", L'\''}, {L"&quot;", L'"'},
};

constexpr std::wstring_view kNumberOpening = L"&#";
constexpr size_t kMaxNumberLength = 7;

std::optional<Reference> ReadNumericReference(std::wstring_view text) {
    const size_t end = text.substr(0, kNumberOpening.size() + kMaxNumberLength + 1).find(L';');
    if (end == std::wstring_view::npos) return std::nullopt;

    // Both conversions stop at the ';' at the latest.
    const wchar_t* number = text.data() + kNumberOpening.size();
    const auto unit = static_cast<wchar_t>(*number == L'x' ? HexTextToInt(number + 1) : TextToInt(number));
    if (unit == 0) return std::nullopt;
    return Reference{text.substr(0, end + 1), unit};
}

std::optional<Reference> ReadReference(std::wstring_view text) {
    if (text.starts_with(kNumberOpening)) return ReadNumericReference(text);
    for (const Reference& entity : kEntities) {
        if (text.starts_with(entity.text)) return entity;
    }
    return std::nullopt;
}

}  // namespace

VTString XMLEscape(const wchar_t* text, XMLEscapeFor use) {
    const int quotes = use == XMLEscapeFor::AttributeValue ? kXmlEscapeApostrophe | kXmlEscapeQuote : 0;
    VTString escaped(text);
    escaped.XmlEscape(kXmlEscapeControls | kXmlMaskControls | quotes);
    return escaped;
}

VTString XMLUnescape(const wchar_t* text, int length) {
    if (!text) return {};
    std::wstring_view rest = length < 0 ? std::wstring_view(text) : std::wstring_view(text, length);

    VTString result;
    wchar_t* out = result.GetBuffer(static_cast<int>(rest.size()), /*exact=*/true, /*keepContents=*/false);
    int written = 0;
    while (!rest.empty()) {
        const std::optional<Reference> reference = rest[0] == L'&' ? ReadReference(rest) : std::nullopt;
        out[written++] = reference ? reference->unit : rest[0];
        rest.remove_prefix(reference ? reference->text.size() : 1);
    }
    result.ReleaseBuffer(written);
    return result;
}
