/*
 * Turns the tokens of a text into linked elements of a node table and keeps going after a fault.
 * Open elements stand on a stack whose top is the parent of whatever comes next; an end tag pops
 * its element and sets the full length. When an end tag passes over inner elements, or the text
 * ends too soon, those are closed as unended and their children go to the parent of the outermost
 * one. Node 0 carries the flag for the table as a whole, and m_openCounts has to stay in step with
 * the stack.
 */
#include "foundation/xml/XMLTreeBuilder.h"

#include <map>
#include <utility>
#include <vector>

#include "foundation/text/FormatString.h"
#include "foundation/xml/XMLTagReader.h"

namespace {

struct NameOrder {
    bool ignoreCase;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return CompareXMLNames(a, b, ignoreCase) < 0; }
};

class TreeBuilder {
public:
    TreeBuilder(XMLNodeTable& nodes, int parent, bool ignoreCase, VTString& error)
        : m_nodes(nodes), m_top(parent), m_error(error), m_openCounts(NameOrder{ignoreCase}) {}

    int Build(XMLReader& reader);

private:
    /// How many elements of each name are open. With it, a stray end tag costs no walk over the whole stack.
    using OpenCounts = std::map<std::wstring_view, int, NameOrder>;

    struct OpenElement {
        int id;
        std::wstring_view name;
        // Stays valid because a map keeps its iterators when names are added, and entries are
        // never erased, only counted down to 0. Two equal iterators also mean equal names, under
        // the map's own rule for letter case.
        OpenCounts::iterator count;
    };

    int CurrentParent() const { return m_open.empty() ? m_top : m_open.back().id; }
    int StartElement(const XMLToken& tag);
    void EndElement(const XMLToken& tag);
    void CloseUnended(size_t outermost);
    void Pop();
    void MarkDamaged();

    template <class... Args>
    void Report(const wchar_t* format, const Args&... args) {
        // A bad declaration brings an empty message, which leaves the place free for the next
        // fault.
        if (m_error.IsEmpty()) m_error = Format(format, args...);
    }

    XMLNodeTable& m_nodes;
    int m_top;
    VTString& m_error;
    OpenCounts m_openCounts;
    std::vector<OpenElement> m_open;
};

int TreeBuilder::Build(XMLReader& reader) {
    m_error.Empty();
    int first = 0;
    for (XMLToken token; NextToken(reader, token) != XMLNodeType::EndOfText;) {
        if (token.type == XMLNodeType::Element) {
            const int element = StartElement(token);
            if (!first) first = element;
        } else if (token.type == XMLNodeType::EndTag) {
            EndElement(token);
        } else if (token.type == XMLNodeType::Bad) {
            MarkDamaged();
            Report(L"%s", token.error);
        }
    }
    if (!m_open.empty()) {
        const OpenElement& innermost = m_open.back();
        Report(L"Element '%s' at offset %d not ended", VTString(innermost.name), m_nodes[innermost.id].start);
        CloseUnended(0);
    }
    // Elements that moved up have taken whole subtrees with them.
    if (m_nodes[0].flags & VTXMLNode::kIllFormed) m_nodes.AssignDepths();
    return first;
}

int TreeBuilder::StartElement(const XMLToken& tag) {
    const int id = m_nodes.NewNode();
    VTXMLNode& node = m_nodes[id];
    node.start = tag.start;
    // Until EndElement finds the end tag, the element reaches no further than its start tag; one
    // that is never ended keeps this length.
    node.length = node.startTagLength = tag.length;
    m_nodes.LinkElement(CurrentParent(), m_nodes.LastChild(CurrentParent()), id);

    if (!tag.emptyElement) {
        const auto count = m_openCounts.try_emplace(tag.name).first;
        m_open.push_back({id, tag.name, count});
        ++count->second;
    }
    return id;
}

void TreeBuilder::EndElement(const XMLToken& tag) {
    const auto count = m_openCounts.find(tag.name);
    // Names whose elements are all closed stay in the map with a count of 0, so both tests are
    // needed.
    if (count == m_openCounts.end() || count->second == 0) {
        MarkDamaged();
        Report(L"No start tag for end tag '%s' at offset %d", VTString(tag.name), tag.start);
        return;
    }

    if (const OpenElement& innermost = m_open.back(); innermost.count != count) {
        Report(L"End tag '%s' at offset %d does not match start tag '%s' at offset %d", VTString(tag.name),
               tag.start + 1, VTString(innermost.name), m_nodes[innermost.id].start);
        // For "<a><b><c></a>" the walk starts at c, level 2, and stops at b, level 1, because a
        // lies below it. The count above 0 guarantees a match further out, so the index cannot run
        // below 0.
        size_t outermost = m_open.size() - 1;
        while (m_open[outermost - 1].count != count) --outermost;
        CloseUnended(outermost);
    }

    VTXMLNode& node = m_nodes[m_open.back().id];
    // In "<a>x</a>" the end tag starts at 4 and is 4 long, which makes the element 8 long.
    node.length = tag.start + tag.length - node.start;
    node.endTagLength = tag.length;
    Pop();
}

/// Closes the open elements from `outermost` inwards. In that order each child moves once, to its final parent.
void TreeBuilder::CloseUnended(size_t outermost) {
    const int parent = m_nodes[m_open[outermost].id].parent;
    for (size_t level = outermost; level < m_open.size(); ++level) {
        VTXMLNode& node = m_nodes[m_open[level].id];
        // The damage moves to the parent together with the content in which it was found.
        m_nodes[parent].flags |= node.flags & VTXMLNode::kDamaged;
        node.flags = (node.flags & ~VTXMLNode::kDamaged) | VTXMLNode::kNotEnded;

        // Children go behind the parent's last child, so "<a><b><c><d/></a>" leaves b, c and d
        // side by side under a, in text order. The next child is read first, because linking
        // changes the node's place among its siblings.
        for (int child = std::exchange(node.firstChild, 0); child;) {
            const int next = m_nodes[child].next;
            m_nodes.LinkElement(parent, m_nodes.LastChild(parent), child);
            child = next;
        }
    }
    while (m_open.size() > outermost) Pop();
    m_nodes[0].flags |= VTXMLNode::kIllFormed;
}

void TreeBuilder::Pop() {
    --m_open.back().count->second;
    m_open.pop_back();
}

void TreeBuilder::MarkDamaged() {
    m_nodes[0].flags |= VTXMLNode::kIllFormed;
    m_nodes[CurrentParent()].flags |= VTXMLNode::kDamaged;
}

}  // namespace

int BuildTree(XMLNodeTable& nodes, int parent, XMLReader& reader, bool ignoreCase, VTString& error) {
    return TreeBuilder(nodes, parent, ignoreCase, error).Build(reader);
}
