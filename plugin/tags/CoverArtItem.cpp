#include "plugin/tags/CoverArtItem.h"

#include <algorithm>

#include "apetag/Text.h"

namespace {

/// Ends the name.
constexpr char kNameEnd = '\0';
constexpr wchar_t kStoredName[] = L"Cover Art (front).";
constexpr wchar_t kExtensionMark[] = L".";

/// "jpeg", "webp" and their kind take four; more is no picture type.
constexpr size_t kMaxExtensionChars = 16;
constexpr wchar_t kSafeCharacter = L'_';
/// Besides the control characters. ";" would begin the data that a file name may carry behind its extension.
constexpr std::wstring_view kForbiddenInNames = L"<>:\"/\\|?*;";
/// Windows drops it from the end of a name, which would then differ from the path handed out.
constexpr wchar_t kDroppedAtEnd = L' ';

bool IsForbiddenInName(wchar_t unit) {
    return unit < L' ' || kForbiddenInNames.find(unit) != std::wstring_view::npos;
}

constexpr wchar_t kFirstHighSurrogate = 0xD800;
constexpr wchar_t kLastHighSurrogate = 0xDBFF;

bool IsHighSurrogate(wchar_t unit) {
    return unit >= kFirstHighSurrogate && unit <= kLastHighSurrogate;
}

}  // namespace

std::optional<CoverArtParts> SplitCoverArt(std::string_view value) {
    const size_t end = value.find(kNameEnd);
    if (end == std::string_view::npos || end == 0 || end + 1 == value.size()) return std::nullopt;
    return CoverArtParts{.name = value.substr(0, end), .picture = value.substr(end + 1)};
}

VTString CoverArtExtension(std::string_view name) {
    std::wstring extension(VTString::FromUTF8(name).AfterLastOf(kExtensionMark).View());
    std::ranges::replace_if(extension, IsForbiddenInName, kSafeCharacter);
    if (extension.size() > kMaxExtensionChars) {
        // Not between the two halves of a character.
        extension.resize(kMaxExtensionChars - (IsHighSurrogate(extension[kMaxExtensionChars - 1]) ? 1 : 0));
    }
    while (!extension.empty() && extension.back() == kDroppedAtEnd) extension.pop_back();
    return VTString(extension);
}

std::string MakeCoverArtValue(const VTString& fileType, std::span<const uint8_t> picture) {
    std::string value = APE::WideToUtf8((kStoredName + fileType).View());
    value += kNameEnd;
    value.append(reinterpret_cast<const char*>(picture.data()), picture.size());
    return value;
}
