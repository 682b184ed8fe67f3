#include "foundation/text/FormatString.h"
#include "foundation/text/TextToNumber.h"
#include "foundation/xml/VTPropertyMap.h"
#include "foundation/xml/VTXMLDocument.h"

void VTPropertyMap::SaveText(VTString& out, bool withPairs) const {
    out.AppendToken(VTString::FromInt(withPairs ? GetCount() : 0).GetText());
    if (!withPairs) return;
    ForEach([&](const VTString& key, const VTString& value) {
        out.AppendToken(key.GetText());
        out.AppendToken(value.GetText());
    });
}

void VTPropertyMap::LoadTextAt(const VTString& text, int& position) {
    Clear();
    for (int left = text.ReadIntToken(position, 0); left > 0; --left) {
        const int start = position;
        VTString key;
        VTString value;
        text.ReadToken(position, key);
        text.ReadToken(position, value);
        SetString(key.GetText(), value);
        // Once reading is stuck, every further pair would be this same empty one.
        if (position == start) break;
    }
}

void VTPropertyMap::LoadText(const VTString& text) {
    int position = 0;
    LoadTextAt(text, position);
}

VTString VTPropertyMap::SaveXML(const VTString& rootName, bool skipIfEmpty, double version) const {
    if (skipIfEmpty && IsEmpty()) return {};

    VTXMLDocument items = VTXMLDocument::Parsed({});
    SaveXMLItems(items);
    return Format(L"<%s version=\"%.1f\">\r\n%s</%s>", rootName, version, items.GetText(), rootName);
}

bool VTPropertyMap::LoadXML(const VTString& text, const VTString& rootName, double version) {
    Clear();
    if (text.IsEmpty()) return true;

    VTXMLDocument document = VTXMLDocument::Parsed(text);
    if (!document.MoveToNext(rootName.GetText())) return false;
    const VTString savedVersion = document.GetAttribute(document.GetCursor().current, L"version");
    if (TextToDouble(savedVersion.GetText()) != version) return false;

    document.IntoElement();
    LoadXMLItems(document);
    return true;
}

void VTPropertyMap::SaveXMLItems(VTXMLDocument& document) const {
    ForEach([&](const VTString& key, const VTString& value) {
        document.AddItemElement(value.GetText());
        document.SetNameAttribute(document.GetCursor().current, key.GetText());
    });
}

void VTPropertyMap::LoadXMLItems(VTXMLDocument& document) {
    while (const std::optional<XMLItem> item = document.ReadNextItem()) SetString(item->name.GetText(), item->data);
}

VTString VTPropertyMap::GetDisplayText(const VTString& prefix, const VTString& suffix) const {
    VTString text;
    ForEach([&](const VTString& key, const VTString& value) {
        AppendFormat(text, L"%s%s: %s%s", prefix, key, value, suffix);
    });
    return text;
}
