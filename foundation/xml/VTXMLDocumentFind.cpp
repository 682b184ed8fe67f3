#include <algorithm>

#include "foundation/text/TextToNumber.h"
#include "foundation/xml/VTXMLDocument.h"
#include "foundation/xml/XMLTagReader.h"

namespace {

/// Follows a path through a document's elements. Every view of the path runs to its end.
class PathSearch {
public:
    PathSearch(std::wstring_view text, const XMLNodeTable& nodes, bool ignoreCase)
        : m_text(text), m_nodes(nodes), m_ignoreCase(ignoreCase) {}

    /// Tries `candidate` and the siblings behind it for the first segment, and their children for the next.
    int FindAmongSiblings(int candidate, std::wstring_view path) const;

    /// Tries `candidate` and every element behind it. The path may have only one segment.
    int FindInDocument(int candidate, std::wstring_view path) const;

private:
    enum class Order { Siblings, Document };

    /// The element that the path's first segment selects, or 0. Takes that segment off the path.
    int FindSegment(int candidate, std::wstring_view& path, Order order) const;
    int FindSibling(int first, std::wstring_view name, int position) const;
    bool Satisfies(int element, std::wstring_view predicate) const;
    bool HasName(int element, std::wstring_view name) const;
    XMLTagReader TagOf(int element) const;

    std::wstring_view m_text;
    const XMLNodeTable& m_nodes;
    bool m_ignoreCase;
};

int PathSearch::FindAmongSiblings(int candidate, std::wstring_view path) const {
    int element = FindSegment(candidate, path, Order::Siblings);
    while (element && path.starts_with(L'/')) {
        path.remove_prefix(1);
        element = FindSegment(m_nodes[element].firstChild, path, Order::Siblings);
    }
    return element;
}

int PathSearch::FindInDocument(int candidate, std::wstring_view path) const {
    const int element = FindSegment(candidate, path, Order::Document);
    return path.starts_with(L'/') ? 0 : element;
}

int PathSearch::FindSegment(int candidate, std::wstring_view& path, Order order) const {
    const auto next = [&](int id) { return order == Order::Document ? m_nodes.NextInDocument(id) : m_nodes[id].next; };
    for (; candidate; candidate = next(candidate)) {
        if (!HasName(candidate, path)) continue;

        std::wstring_view rest = path.substr(path.starts_with(L'*') ? 1 : TagOf(candidate).FindName().size());
        if (rest.starts_with(L'[')) {
            const std::wstring_view predicate = rest.substr(1);
            if (!predicate.empty() && predicate[0] >= L'1' && predicate[0] <= L'9') {
                candidate = FindSibling(candidate, path, TextToInt(predicate.data()));
            } else if (!Satisfies(candidate, predicate)) {
                continue;
            }
            rest.remove_prefix(std::min(rest.find(L']'), rest.size() - 1) + 1);
        }
        path = rest;
        break;
    }
    return candidate;
}

/// Counts from 1, and from `first` on, the siblings that have this name.
int PathSearch::FindSibling(int first, std::wstring_view name, int position) const {
    int sibling = first;
    while (sibling && !(HasName(sibling, name) && --position == 0)) sibling = m_nodes[sibling].next;
    return sibling;
}

bool PathSearch::Satisfies(int element, std::wstring_view predicate) const {
    if (predicate.starts_with(L'@')) return TagOf(element).FindAttribute(predicate.substr(1)).has_value();
    return FindSibling(m_nodes[element].firstChild, predicate, 1) != 0;
}

bool PathSearch::HasName(int element, std::wstring_view name) const {
    return name.starts_with(L'*') || TagOf(element).HasName(name);
}

XMLTagReader PathSearch::TagOf(int element) const {
    return {m_nodes[element].InsideOfStartTag(m_text), m_ignoreCase};
}

}  // namespace

int VTXMLDocument::FindElement(int parent, int current, const wchar_t* path) const {
    const PathSearch search(m_text.View(), m_nodes, IgnoresCase());
    const std::wstring_view segments = ViewOf(path);
    if (segments.starts_with(L"//")) return search.FindInDocument(m_nodes.NextInDocument(current), segments.substr(2));
    if (segments.starts_with(L'/')) return search.FindAmongSiblings(m_nodes[0].firstChild, segments.substr(1));

    const int candidate = current ? m_nodes[current].next : m_nodes[parent].firstChild;
    return segments.empty() ? candidate : search.FindAmongSiblings(candidate, segments);
}
