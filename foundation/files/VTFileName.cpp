#include "foundation/files/VTFileName.h"

#include "foundation/Win32.h"

#include "foundation/files/Paths.h"
#include "foundation/text/FormatString.h"
#include "foundation/xml/VTXMLDocument.h"

namespace {

constexpr wchar_t kNameItem[] = L"Filename";
constexpr wchar_t kXMLFNVersion[] = L"1.0";
constexpr size_t kMaxExtensionLength = 5;

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongNetworkPathPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kNetworkPrefix = L"\\\\";

void ParseXMLFN(VTFileName& fileName) {
    VTXMLDocument document = VTXMLDocument::Parsed(std::exchange(fileName.name, {}));
    if (!document.MoveToNext(L"XMLFN")) return;
    if (document.GetAttribute(document.GetCursor().current, L"version") != kXMLFNVersion) return;

    document.IntoElement();
    while (const std::optional<XMLItem> item = document.ReadNextItem()) {
        if (item->name.EqualsNoCase(kNameItem)) {
            fileName.name = item->data;
        } else {
            fileName.properties.SetString(item->name.GetText(), item->data);
        }
    }
}

void ParsePostExtensionData(VTFileName& fileName) {
    if (IsURL(fileName.name.GetText()) || fileName.name.EndsWithBackslash()) return;

    const std::wstring_view text = fileName.name.View();
    const size_t semicolon = text.rfind(L';');
    const size_t dot = text.rfind(L'.');
    if (semicolon == std::wstring_view::npos || dot > semicolon) return;
    const size_t extensionLength = semicolon - dot - 1;
    if (extensionLength == 0 || extensionLength > kMaxExtensionLength) return;

    fileName.properties.SetString(L"PostExtensionData", VTString(text.substr(semicolon + 1)));
    fileName.name = VTString(text.substr(0, semicolon));
}

VTString ItemElement(VTString name, VTString data) {
    name.XmlEscape(kXmlEscapeQuote | kXmlEscapeControls);
    data.XmlEscape(kXmlEscapeQuote | kXmlEscapeControls);
    return Format(L"<Item Name=\"%s\">%s</Item>", name, data);
}

/// The absolute form, however long.
VTString AbsolutePath(const VTString& path) {
    const DWORD size = GetFullPathNameW(path.GetText(), 0, nullptr, nullptr);
    if (size == 0) return path;
    VTString full;
    const DWORD length = GetFullPathNameW(
        path.GetText(), size, full.GetBuffer(static_cast<int>(size), /*exact=*/true, /*keepContents=*/false), nullptr);
    full.ReleaseBuffer(length < size ? static_cast<int>(length) : 0);
    return full.IsEmpty() ? path : full;
}

}  // namespace

VTFileName VTFileName::Parsed(const wchar_t* text) {
    VTFileName fileName(text);
    fileName.Parse(/*clearProperties=*/false);
    return fileName;
}

void VTFileName::Parse(bool clearProperties) {
    if (clearProperties) properties.Clear();
    if (IsXMLFN(name.GetText())) {
        ParseXMLFN(*this);
    } else {
        ParsePostExtensionData(*this);
    }
}

VTString VTFileName::GetXMLFN() const {
    if (properties.IsEmpty()) return name;

    VTString items = ItemElement(kNameItem, name);
    properties.ForEach([&](const VTString& key, const VTString& value) {
        // A property with this key would be read back as the name of another file.
        if (!key.EqualsNoCase(kNameItem)) items += ItemElement(key, value);
    });
    return Format(L"<XMLFN version=\"%s\">%s</XMLFN>", kXMLFNVersion, items);
}

VTString VTFileName::GetFileType() const {
    VTString type = properties.GetString(L"FileType");
    if (type.IsEmpty()) SplitPath(*this, nullptr, nullptr, nullptr, &type);
    return type;
}

VTString VTFileName::GetDrive() const {
    VTString drive;
    SplitPath(*this, &drive, nullptr, nullptr, nullptr);
    return drive;
}

VTString VTFileName::GetFolder() const {
    VTString drive;
    VTString directory;
    SplitPath(*this, &drive, &directory, nullptr, nullptr);
    return drive + directory;
}

VTString VTFileName::GetBaseName() const {
    VTString baseName;
    SplitPath(*this, nullptr, nullptr, &baseName, nullptr);
    return baseName;
}

VTString VTFileName::GetLocalPath() const {
    VTString path = name;
    ResolveFileURL(path);
    if (!IsURL(path.GetText())) path.ReplaceChar(L'/', L'\\');
    ReplaceInstallDrive(path);
    // A long relative name such as "UNC\server\..." behind a bare prefix would name another place altogether.
    return IsURL(path.GetText()) ? path : ExtendedLengthPath(path);
}

VTString ExtendedLengthPath(const VTString& path) {
    if (path.GetLength() < MAX_PATH || path.View().starts_with(kLongPathPrefix)) return path;
    const VTString full = AbsolutePath(path);
    // "\\?\" followed by "\\server" would name no file.
    if (full.View().starts_with(kNetworkPrefix)) {
        return VTString(kLongNetworkPathPrefix) + VTString(full.View().substr(kNetworkPrefix.size()));
    }
    return VTString(kLongPathPrefix) + full;
}

bool IsXMLFN(const wchar_t* text) {
    return VTString(text).StartsWithNoCase(L"<XMLFN version=");
}
