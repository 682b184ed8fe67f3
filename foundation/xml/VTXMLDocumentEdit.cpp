#include <initializer_list>

#include "foundation/text/VTStringWriter.h"
#include "foundation/xml/VTXMLDocument.h"
#include "foundation/xml/XMLEscape.h"
#include "foundation/xml/XMLTagReader.h"

namespace {

constexpr std::wstring_view kLineBreak = L"\r\n";
constexpr std::wstring_view kItemStartTag = L"<Item>";
constexpr std::wstring_view kItemEndTag = L"</Item>";
constexpr std::wstring_view kEmptyItem = L"<Item/>";

constexpr int Length(std::wstring_view text) {
    return static_cast<int>(text.size());
}

VTString Concatenate(std::initializer_list<std::wstring_view> pieces) {
    VTString text;
    for (std::wstring_view piece : pieces) text += piece;
    return text;
}

}  // namespace

bool VTXMLDocument::AddItemElement(const wchar_t* value) {
    const VTString data = XMLEscape(value, XMLEscapeFor::ElementText);
    const VTString text =
        data.IsEmpty() ? VTString(kEmptyItem) : Concatenate({kItemStartTag, data.View(), kItemEndTag});
    const int parent = m_cursor.parent;
    const int after = m_cursor.current || m_cursor.nodeLength ? m_cursor.current : m_nodes.LastChild(parent);
    const int oldLength = m_text.GetLength();

    const int element = m_nodes.NewNode();
    VTXMLNode& node = m_nodes[element];
    node.start = InsertNodeText(text.View());
    node.length = text.GetLength();
    node.startTagLength = Length(data.IsEmpty() ? kEmptyItem : kItemStartTag);
    node.endTagLength = data.IsEmpty() ? 0 : Length(kItemEndTag);

    m_nodes.LinkElement(parent, after, element);
    m_nodes.AdjustOffsets(element, m_text.GetLength() - oldLength, /*afterElement=*/false);
    MoveToElement(element);
    return true;
}

bool VTXMLDocument::SetNameAttribute(int element, const wchar_t* value) {
    std::optional<std::wstring_view> tag = AttributeTag(element);
    if (!tag) return false;

    // An unquoted value reads on through the '/' of "/>" and the '?' of "?>", which have to outlive the old value.
    const bool inElement = m_cursor.nodeType == XMLNodeType::Element;
    if (tag->ends_with(inElement ? L'/' : L'?')) tag->remove_suffix(1);

    XMLTagReader reader(*tag, IgnoresCase());
    // An instruction's first name is its target, which the attribute would become; and in "<?>", where one '?' both
    // opens and closes, it would go between the '?' and the '>' and leave the instruction open.
    if (!inElement && reader.FindName().empty()) return false;
    const std::optional<XMLAttribute> attribute = reader.FindAttribute(L"Name");
    const std::wstring_view old = attribute ? attribute->assignment : tag->substr(reader.Position(), 0);
    const VTString escaped = XMLEscape(value, XMLEscapeFor::AttributeValue);
    const VTString text = Concatenate({attribute ? L"" : L" Name", L"=\"", escaped.View(), L"\""});
    const int difference = text.GetLength() - Length(old);
    ReplaceText(static_cast<int>(old.data() - m_text.GetText()), Length(old), text.View());

    if (inElement) {
        m_nodes[element].startTagLength += difference;
        GrowBeforeChildren(element, difference);
    } else {
        m_cursor.nodeLength += difference;
        if (element) {
            m_nodes.AdjustOffsets(element, difference, /*afterElement=*/true);
        } else {
            GrowBeforeChildren(m_cursor.parent, difference);
        }
    }
    return true;
}

void VTXMLDocument::GrowBeforeChildren(int element, int difference) {
    m_nodes[element].length += difference;
    m_nodes.AdjustOffsets(element, difference, /*afterElement=*/false);
}

void VTXMLDocument::ReplaceText(int offset, int length, std::wstring_view text) {
    const VTString tail = Concatenate({text, m_text.View().substr(offset + length)});
    VTStringWriter writer(m_text, CheckedTextLength(offset + tail.View().size()), /*exact=*/false,
                          /*keepContents=*/true);
    writer.SetLength(offset);
    writer.Put(tail.View());
    m_flags |= kModified;
}

int VTXMLDocument::InsertNodeText(std::wstring_view nodeText) {
    const VTXMLNode& parent = m_nodes[m_cursor.parent];
    if (m_cursor.parent && parent.endTagLength == 0) return InsertIntoEmptyParent(nodeText);

    const bool opensContent = m_cursor.parent && parent.ContentStart() == parent.ContentEnd();
    const std::wstring_view lead = opensContent ? kLineBreak : L"";
    const int offset = FindInsertionPoint();
    ReplaceText(offset, 0, Concatenate({lead, nodeText, kLineBreak}).View());
    return offset + Length(lead);
}

int VTXMLDocument::InsertIntoEmptyParent(std::wstring_view nodeText) {
    VTXMLNode& parent = m_nodes[m_cursor.parent];
    XMLReader reader{m_text.View(), static_cast<size_t>(parent.start)};
    XMLToken startTag;
    NextToken(reader, startTag);

    // The start tag's '>' stays where it is and closes the new end tag; a '/' before it goes.
    const int replaced = parent.flags & VTXMLNode::kNotEnded ? 0 : 1;
    const int offset = parent.End() - 1 - replaced;
    constexpr std::wstring_view kLead = L">\r\n";
    constexpr std::wstring_view kEndTagOpening = L"</";
    ReplaceText(offset, replaced, Concatenate({kLead, nodeText, kLineBreak, kEndTagOpening, startTag.name}).View());

    parent.flags &= ~VTXMLNode::kNotEnded;
    parent.startTagLength -= replaced;
    parent.endTagLength = Length(kEndTagOpening) + Length(startTag.name) + 1;
    return offset + Length(kLead);
}

int VTXMLDocument::FindInsertionPoint() const {
    int offset = m_nodes[m_cursor.parent].ContentEnd();
    if (m_cursor.nodeLength) {
        offset = m_cursor.nodeOffset + m_cursor.nodeLength;
    } else if (m_cursor.current) {
        offset = m_nodes[m_cursor.current].End();
    }

    // White space before the next tag is the end of the previous node's line.
    const std::wstring_view text = m_text.View();
    const size_t next = text.find_first_not_of(kXMLWhiteSpace, offset);
    if (next == std::wstring_view::npos) return Length(text);
    return text[next] == L'<' ? static_cast<int>(next) : offset;
}
