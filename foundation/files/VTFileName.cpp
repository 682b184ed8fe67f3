#include "foundation/files/VTFileName.h"

#include "foundation/Win32.h"

#include "foundation/files/Paths.h"
#include "foundation/text/FormatString.h"
#include "foundation/xml/VTXMLDocument.h"

namespace {

constexpr wchar_t kNameItem[] = L"Filename";
constexpr wchar_t kXMLFNVersion[] = L"1.0";
constexpr size_t kMaxExtensionLength = 5;

constexpr wchar_t kLongPathPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongNetworkPathPrefix[] = L"\\\\?\\UNC\\";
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

VTString WithLongPathPrefix(const VTString& path) {
    if (path.GetLength() < MAX_PATH || path.View().starts_with(kLongPathPrefix)) return path;
    if (!path.View().starts_with(kNetworkPrefix)) return VTString(kLongPathPrefix) + path;
    return VTString(kLongNetworkPathPrefix) + VTString(path.View().substr(kNetworkPrefix.size()));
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
    return WithLongPathPrefix(path);
}

bool IsXMLFN(const wchar_t* text) {
    return VTString(text).StartsWithNoCase(L"<XMLFN version=");
}
