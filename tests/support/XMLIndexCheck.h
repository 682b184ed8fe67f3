/*
 * Walks the node index from the document node down and checks each child against its siblings, its
 * parent and the text. Parents wait on a stack, so deep documents need no recursion. The first
 * node that does not fit ends the walk with its id in the message.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "foundation/xml/VTXMLDocument.h"

/// Whether the links of a document's index agree, and its elements lie in order, inside their parents and on tags.
inline testing::AssertionResult IndexMatchesText(const VTXMLDocument& document) {
    const VTString& text = document.GetText();
    if (document.GetNode(0).length != text.GetLength()) return testing::AssertionFailure() << "wrong document length";

    for (std::vector<int> parents = {0}; !parents.empty();) {
        const int parentId = parents.back();
        parents.pop_back();
        const VTXMLNode& parent = document.GetNode(parentId);
        // Id 0 is the document itself, so as a sibling or child link it can mean "none".
        int previous = 0;
        // exchange moves id on and returns the old one: for children 3 and 7, previous runs 0, 3,
        // 7 while id runs 3, 7, 0.
        for (int id = parent.firstChild; id; previous = std::exchange(id, document.GetNode(id).next)) {
            const VTXMLNode& node = document.GetNode(id);
            // The first child's `previous` is not compared with 0, because it points to the last
            // child, which the next condition checks.
            const bool linked = node.parent == parentId && (!previous || node.previous == previous) &&
                                (node.next || document.GetNode(parent.firstChild).previous == id) &&
                                ((node.flags & VTXMLNode::kFirstChild) != 0) == !previous &&
                                node.depth == (parentId ? parent.depth + 1 : 0);
            const bool placed = node.start >= (previous ? document.GetNode(previous).End() : parent.ContentStart()) &&
                                node.ContentStart() <= node.ContentEnd() && node.End() <= parent.ContentEnd();
            // `placed` comes first so that the text is read only at positions already found to be
            // in order and inside the parent.
            const bool onTags = placed && text[node.start] == L'<' && text[node.ContentStart() - 1] == L'>' &&
                                text[node.End() - 1] == L'>' && (!node.endTagLength || text[node.ContentEnd()] == L'<');
            if (!linked || !onTags) return testing::AssertionFailure() << "node " << id << " is wrong";
            parents.push_back(id);
        }
    }
    return testing::AssertionSuccess();
}
