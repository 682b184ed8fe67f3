#include <algorithm>
#include <string_view>

#include "foundation/xml/VTXMLDocument.h"
#include "foundation/xml/XMLEscape.h"
#include "foundation/xml/XMLTagReader.h"

namespace {

struct Frame {
    XMLNodeType type;
    std::wstring_view opening;
    std::wstring_view closing;
};

constexpr Frame kFrames[] = {
    {XMLNodeType::Comment, L"<!--", L"-->"},
    {XMLNodeType::ProcessingInstruction, L"<?", L"?>"},
    {XMLNodeType::CData, L"<![CDATA[", L"]]>"},
    {XMLNodeType::LoneEndTag, L"</", L">"},
};

VTString Unescape(std::wstring_view text) {
    return XMLUnescape(text.data(), static_cast<int>(text.size()));
}

/// What a node other than an element holds.
VTString NodeData(XMLNodeType type, std::wstring_view node) {
    if (type == XMLNodeType::Text) return Unescape(node);
    if (const Frame* frame = std::ranges::find(kFrames, type, &Frame::type); frame != std::end(kFrames)) {
        // A node can be shorter than its frame, as "<!-->" is.
        node.remove_prefix(std::min(frame->opening.size(), node.size()));
        node.remove_suffix(std::min(frame->closing.size(), node.size()));
    }
    return VTString(node);
}

VTString ContentData(std::wstring_view content) {
    if (content.find(L'<') == std::wstring_view::npos) return Unescape(content);

    VTString data;
    XMLReader reader{content};
    for (XMLToken token; NextToken(reader, token) != XMLNodeType::EndOfText;) {
        if (token.type == XMLNodeType::Text || token.type == XMLNodeType::CData) {
            data.Append(NodeData(token.type, content.substr(token.start, token.length)));
        }
    }
    return data;
}

}  // namespace

VTString VTXMLDocument::GetAttribute(int element, const wchar_t* name) const {
    const std::optional<std::wstring_view> tag = AttributeTag(element);
    if (!tag) return {};
    const std::optional<XMLAttribute> attribute = XMLTagReader(*tag, IgnoresCase()).FindAttribute(ViewOf(name));
    return attribute ? Unescape(attribute->value) : VTString();
}

VTString VTXMLDocument::GetData(int element) const {
    if (element == m_cursor.current && m_cursor.nodeLength) return NodeData(m_cursor.nodeType, CursorNodeText());

    const VTXMLNode& node = m_nodes[element];
    if (node.firstChild) return {};
    return ContentData(m_text.View().substr(node.ContentStart(), node.ContentEnd() - node.ContentStart()));
}

std::optional<XMLItem> VTXMLDocument::ReadNextItem() {
    if (!MoveToNext(L"Item")) return std::nullopt;
    return XMLItem{GetAttribute(m_cursor.current, L"Name"), GetData(m_cursor.current)};
}

std::wstring_view VTXMLDocument::CursorNodeText() const {
    return m_text.View().substr(m_cursor.nodeOffset, m_cursor.nodeLength);
}

std::optional<std::wstring_view> VTXMLDocument::AttributeTag(int element) const {
    if (element && m_cursor.nodeType == XMLNodeType::Element) return m_nodes[element].InsideOfStartTag(m_text.View());
    if (element != m_cursor.current || m_cursor.nodeType != XMLNodeType::ProcessingInstruction) return std::nullopt;

    constexpr std::wstring_view kOpening = L"<?";
    std::wstring_view instruction = CursorNodeText();
    if (instruction.size() <= kOpening.size()) return std::nullopt;
    instruction.remove_prefix(kOpening.size());
    instruction.remove_suffix(1);
    return instruction;
}
