#pragma once

#include <string_view>
#include <vector>

/// Where an element lies in its document's text and in its tree. Offsets and lengths are in UTF-16 units; links are
/// node ids, with 0 for none. Lengths and depth have whole fields, so no tag is too long and no nesting too deep.
struct VTXMLNode {
    static constexpr int kFirstChild = 0x80000;
    static constexpr int kNotEnded = 0x100000;
    /// A bad node or an end tag without a start tag lies directly in the element's content.
    static constexpr int kDamaged = 0x200000;
    /// On the document's own node only.
    static constexpr int kIllFormed = 0x800000;

    int start = 0;
    /// Through the end tag, or through the start tag when there is none.
    int length = 0;
    int startTagLength = 0;
    int endTagLength = 0;
    int depth = 0;
    int flags = 0;
    int parent = 0;
    int firstChild = 0;
    int next = 0;
    /// The first child's leads to the last child.
    int previous = 0;

    int End() const { return start + length; }
    int ContentStart() const { return start + startTagLength; }
    int ContentEnd() const { return End() - endTagLength; }

    /// What stands between the start tag's angle brackets in the document's `text`.
    std::wstring_view InsideOfStartTag(std::wstring_view text) const {
        return text.substr(start + 1, startTagLength - 2);
    }
};

/// The tree of a document's elements. Node 0 stands for the document and is the parent of the root element.
/// The nodes lie in blocks, so that growing never moves more than one block of them.
class XMLNodeTable {
public:
    XMLNodeTable() { Reset(0); }

    /// Leaves only a blank node 0, with room for the elements that a text of this length is likely to hold.
    void Reset(int textLength);

    /// Makes room for `count` nodes, but adds at most one block; 0 asks for half as many again as are in use.
    bool ReserveNodes(int count);

    /// The id of a blank node that is not linked yet. References to other nodes do not outlive this call.
    int NewNode();

    VTXMLNode& operator[](int id) { return m_blocks[id / kBlockSize][id % kBlockSize]; }
    const VTXMLNode& operator[](int id) const { return m_blocks[id / kBlockSize][id % kBlockSize]; }

    int LastChild(int parent) const;

    /// The element's first child, or else the element that follows it in the text.
    int NextInDocument(int element) const;

    /// Makes `element` the child of `parent` that follows `after`, or the first child when `after` is 0.
    void LinkElement(int parent, int after, int element);

    /// Follows a change of the text's length at `element`, whose own fields are the caller's to adjust: the elements
    /// around it grow and those behind it move, as do its children unless the change lies `afterElement`.
    void AdjustOffsets(int element, int difference, bool afterElement);

    /// Sets every element's depth from its place in the tree.
    void AssignDepths();

private:
    static constexpr int kBlockSize = 0x10000;

    /// The next sibling of the nearest of the element and its ancestors that has one.
    int NextOutside(int element) const;
    void AssignDepth(VTXMLNode& node) const;

    std::vector<std::vector<VTXMLNode>> m_blocks;
    int m_capacity = 0;
    int m_nextFreeId = 1;
};
