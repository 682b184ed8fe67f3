#include <algorithm>
#include <optional>
#include <string_view>

#include "foundation/files/Paths.h"

namespace {

constexpr size_t kNone = std::wstring_view::npos;
constexpr std::wstring_view kSeparators = L"\\/";
constexpr std::wstring_view kSchemeEnd = L"://";
constexpr size_t kMinURLExtensionLength = 3;
constexpr size_t kMaxURLExtensionLength = 4;

struct PathParts {
    VTString drive;
    std::optional<VTString> directory;
    std::optional<VTString> baseName;
    VTString extension;
};

/// The start of a local name that makes it one with a drive.
struct Drive {
    VTString name;
    /// The length of the "C:", "\\" or "/dev/" that shows what kind of drive it is.
    size_t markLength;
};

bool HasSeparatorAt(std::wstring_view path, size_t position) {
    return position < path.size() && kSeparators.find(path[position]) != kNone;
}

std::optional<Drive> FindDrive(const VTString& text) {
    constexpr size_t kMarkLength = 2;
    constexpr std::wstring_view kDeviceMark = L"/dev/";
    const std::wstring_view path = text.View();

    if (HasSeparatorAt(path, 0) && HasSeparatorAt(path, 1)) {
        return Drive{VTString(path.substr(0, path.find_first_of(kSeparators, kMarkLength))), kMarkLength};
    }
    if (text.StartsWithNoCase(kDeviceMark)) {
        return Drive{VTString(path.substr(0, path.find(L'/', kDeviceMark.size()))), kDeviceMark.size()};
    }
    if (path.size() < kMarkLength || path[1] != L':') return std::nullopt;
    Drive drive{VTString(path.substr(0, kMarkLength)), kMarkLength};
    drive.name.MakeUpper();
    return drive;
}

/// The dot before the extension of the name that starts at `nameStart`, or else the end of the path. The dots of
/// "\.hidden" and "\.." are part of the name.
size_t FindExtensionDot(std::wstring_view path, size_t nameStart) {
    const size_t dot = path.rfind(L'.');
    if (dot == kNone || dot < nameStart) return path.size();
    const std::wstring_view stem = path.substr(nameStart, dot - nameStart);
    const bool followsSeparator = nameStart > 0 && HasSeparatorAt(path, nameStart - 1);
    return followsSeparator && (stem.empty() || stem == L".") ? path.size() : dot;
}

PathParts SplitLocalName(const VTString& text) {
    const std::wstring_view path = text.View();
    const std::optional<Drive> drive = FindDrive(text);
    const size_t markLength = drive ? drive->markLength : 0;
    const size_t separator = path.find_last_of(kSeparators);
    const bool hasSeparator = separator != kNone && separator >= markLength;
    const size_t nameStart = hasSeparator ? separator + 1 : markLength;
    const size_t dot = FindExtensionDot(path, nameStart);

    PathParts parts;
    if (dot < path.size()) parts.extension = VTString(path.substr(dot + 1));
    if (hasSeparator || !drive) parts.baseName = VTString(path.substr(nameStart, dot - nameStart));
    if (drive) {
        // Without a separator, as in "c:Song.wv", the directory takes the base name's place.
        const size_t start = drive->name.GetLength();
        const size_t end = hasSeparator ? nameStart : dot;
        parts.drive = drive->name;
        parts.directory = VTString(start < end ? path.substr(start, end - start) : L"\\");
    } else if (hasSeparator) {
        parts.directory = VTString(path.substr(0, nameStart));
    }
    return parts;
}

PathParts SplitURL(std::wstring_view url) {
    url = url.substr(0, url.rfind(L'?'));
    const size_t scheme = url.find(kSchemeEnd);
    const size_t hostStart = scheme == kNone ? 0 : scheme + kSchemeEnd.size();
    const size_t separator = url.find_last_of(kSeparators);
    const size_t nameStart = separator == kNone || separator < hostStart ? url.size() : separator + 1;

    const std::wstring_view name = url.substr(nameStart);
    const size_t dot = name.rfind(L'.');
    const size_t extensionLength = dot == kNone ? 0 : name.size() - dot - 1;
    const bool hasExtension = extensionLength >= kMinURLExtensionLength && extensionLength <= kMaxURLExtensionLength;

    return {.drive = VTString(url.substr(0, hostStart)),
            .directory = VTString(url.substr(hostStart, nameStart - hostStart)),
            .baseName = VTString(hasExtension ? name.substr(0, dot) : name),
            .extension = hasExtension ? VTString(name.substr(dot + 1)) : VTString()};
}

}  // namespace

void SplitPath(const VTFileName& fileName, VTString* drive, VTString* directory, VTString* baseName,
               VTString* extension) {
    VTString path = fileName.name;
    ResolveFileURL(path);
    ReplaceInstallDrive(path);

    const bool isURL = IsURL(fileName.name.GetText());
    PathParts parts = isURL ? SplitURL(path.View()) : SplitLocalName(path);
    if (!isURL && fileName.lowerCaseExtension) parts.extension.MakeLower();

    if (drive) *drive = parts.drive;
    if (directory && parts.directory) *directory = *parts.directory;
    if (baseName && parts.baseName) *baseName = *parts.baseName;
    if (extension) *extension = parts.extension;
}
