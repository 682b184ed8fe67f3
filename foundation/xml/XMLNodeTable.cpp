#include "foundation/xml/XMLNodeTable.h"

#include <algorithm>

namespace {

constexpr int kTypicalElementLength = 64;
constexpr int kSpareNodes = 8;

}  // namespace

void XMLNodeTable::Reset(int textLength) {
    ReserveNodes(textLength / kTypicalElementLength + kSpareNodes);
    m_nextFreeId = 1;
    (*this)[0] = {};
}

bool XMLNodeTable::ReserveNodes(int count) {
    if (count == 0) count = m_nextFreeId + m_nextFreeId / 2;
    const int lastBlock = std::max(m_capacity - 1, 0) / kBlockSize;
    count = std::min(count, (lastBlock + 2) * kBlockSize);

    while (m_capacity < count) {
        const int index = m_capacity / kBlockSize;
        const int blockStart = index * kBlockSize;
        const int size = std::min(count - blockStart, kBlockSize);
        m_blocks.resize(index + 1);
        // On its own, resize would round the allocation up.
        m_blocks[index].reserve(size);
        m_blocks[index].resize(size);
        m_capacity = blockStart + size;
    }
    return true;
}

int XMLNodeTable::NewNode() {
    if (m_nextFreeId == m_capacity) ReserveNodes(0);
    (*this)[m_nextFreeId] = {};
    return m_nextFreeId++;
}

int XMLNodeTable::LastChild(int parent) const {
    const int first = (*this)[parent].firstChild;
    return first ? (*this)[first].previous : 0;
}

int XMLNodeTable::NextInDocument(int element) const {
    const int child = (*this)[element].firstChild;
    return child ? child : NextOutside(element);
}

int XMLNodeTable::NextOutside(int element) const {
    while (element && !(*this)[element].next) element = (*this)[element].parent;
    return (*this)[element].next;
}

void XMLNodeTable::LinkElement(int parent, int after, int element) {
    XMLNodeTable& nodes = *this;
    VTXMLNode& node = nodes[element];
    const int previous = after ? after : LastChild(parent);
    int& link = after ? nodes[after].next : nodes[parent].firstChild;

    node.parent = parent;
    node.previous = previous;
    node.next = link;
    link = element;
    nodes[node.next ? node.next : nodes[parent].firstChild].previous = element;

    node.flags = after ? node.flags & ~VTXMLNode::kFirstChild : node.flags | VTXMLNode::kFirstChild;
    if (node.next) nodes[node.next].flags &= ~VTXMLNode::kFirstChild;
    AssignDepth(node);
}

void XMLNodeTable::AdjustOffsets(int element, int difference, bool afterElement) {
    XMLNodeTable& nodes = *this;
    for (int id = afterElement ? NextOutside(element) : NextInDocument(element); id; id = NextInDocument(id)) {
        nodes[id].start += difference;
    }
    while (element) {
        element = nodes[element].parent;
        nodes[element].length += difference;
    }
}

void XMLNodeTable::AssignDepths() {
    for (int id = NextInDocument(0); id; id = NextInDocument(id)) AssignDepth((*this)[id]);
}

void XMLNodeTable::AssignDepth(VTXMLNode& node) const {
    node.depth = node.parent ? (*this)[node.parent].depth + 1 : 0;
}
