#include "foundation/xml/VTXMLDocument.h"

#include "foundation/xml/XMLTreeBuilder.h"

VTXMLDocument VTXMLDocument::Parsed(VTString text) {
    VTXMLDocument document(std::move(text));
    document.Parse();
    document.SetFlags(kIgnoreCase);
    return document;
}

bool VTXMLDocument::Parse() {
    m_cursor = {};
    m_nodes.Reset(m_text.GetLength());
    m_nodes[0].length = m_text.GetLength();

    VTString error;
    XMLReader reader{m_text.View()};
    const int root = BuildTree(m_nodes, 0, reader, IgnoresCase(), error);
    if (!root) {
        error = m_text.IsEmpty() ? L"Empty document" : L"No root element";
    } else if (m_nodes[root].next && !(m_nodes[root].flags & VTXMLNode::kNotEnded)) {
        // The siblings of a root that is not ended were written as its children, so its own message says more.
        error = L"Root element has sibling";
    }

    if (!m_error.IsEmpty() && !error.IsEmpty()) m_error += L", ";
    m_error += error;
    return root && !m_nodes[root].next && !(m_nodes[0].flags & VTXMLNode::kIllFormed);
}

void VTXMLDocument::MoveToElement(int element) {
    m_cursor = {.parent = m_nodes[element].parent, .current = element, .nodeType = XMLNodeType::Element};
}

bool VTXMLDocument::MoveToNext(const wchar_t* path) {
    const int element = FindElement(m_cursor.parent, m_cursor.current, path);
    if (element) MoveToElement(element);
    return element != 0;
}

void VTXMLDocument::MoveToNode(const XMLToken& node) {
    m_cursor.child = 0;
    m_cursor.nodeType = node.type == XMLNodeType::EndTag ? XMLNodeType::LoneEndTag : node.type;
    m_cursor.nodeOffset = node.start;
    m_cursor.nodeLength = node.length;
}

void VTXMLDocument::IntoElement() {
    if (!m_cursor.current || m_cursor.nodeType != XMLNodeType::Element) return;
    m_cursor = {.parent = m_cursor.current,
                .current = m_cursor.child,
                .nodeType = m_cursor.child ? XMLNodeType::Element : XMLNodeType::None};
}

void VTXMLDocument::OutOfElement() {
    if (!m_cursor.parent) return;
    const int child = m_cursor.current;
    MoveToElement(m_cursor.parent);
    m_cursor.child = child;
}
