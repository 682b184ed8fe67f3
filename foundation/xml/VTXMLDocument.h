#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "foundation/text/VTString.h"
#include "foundation/xml/XMLNodeTable.h"
#include "foundation/xml/XMLTokenizer.h"

/// A place in a document. Elements are named by their node ids, with 0 for none.
struct XMLCursor {
    int parent = 0;
    int current = 0;
    int child = 0;
    XMLNodeType nodeType = XMLNodeType::None;
    /// Both are 0 unless the cursor is on a node other than an element, which then lies behind `current`.
    int nodeOffset = 0;
    int nodeLength = 0;
};

/// What `<Item Name="name">data</Item>` holds.
struct XMLItem {
    VTString name;
    VTString data;
};

/// An XML text with an index of its elements. Queries read from the text, and edits splice it and keep the index true.
/// Any text is safe to parse, query and edit: a damaged one gives a tree of whatever could be read.
class VTXMLDocument {
public:
    /// Names are compared without regard to case.
    static constexpr int kIgnoreCase = 8;
    /// The text has been edited.
    static constexpr int kModified = 2;

    /// The index stays empty until `Parse`.
    explicit VTXMLDocument(VTString text) : m_text(std::move(text)) {}

    /// A parsed document, well formed or not, whose queries ignore case.
    static VTXMLDocument Parsed(VTString text);

    /// Builds the index, resets the cursor and tells whether the text is well formed.
    bool Parse();

    const VTString& GetText() const { return m_text; }
    /// The first fault that each `Parse` found; empty when there was none.
    const VTString& GetError() const { return m_error; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    const VTXMLNode& GetNode(int id) const { return m_nodes[id]; }
    const XMLCursor& GetCursor() const { return m_cursor; }

    void MoveToElement(int element);
    /// Moves to the element that `FindElement` finds from the cursor. False, without moving, when there is none.
    bool MoveToNext(const wchar_t* path);
    /// Moves to a text, comment or the like that `NextToken` has read from the text. It must lie between the current
    /// element and its next sibling, or before the parent's first child when there is no current element.
    void MoveToNode(const XMLToken& node);
    /// Makes the current element the parent.
    void IntoElement();
    /// Makes the parent the current element.
    void OutOfElement();

    /// The first element that fits `path` among the siblings behind `current`, or among the children of `parent` when
    /// `current` is 0; 0 when there is none. An empty path fits any element.
    ///
    /// A path's segments are separated by '/'. Each is a name or "*", with at most one predicate: "[2]" for the second
    /// such sibling, "[@name]" for an attribute, "[name]" for a child. The first element that fits a segment is the
    /// only one tried for the next. "/path" starts at the root; "//segment" searches everything behind `current`.
    int FindElement(int parent, int current, const wchar_t* path) const;

    /// Empty when there is no such attribute, and unless the cursor is on an element. With the cursor on a processing
    /// instruction, the current element's id stands for that instruction.
    VTString GetAttribute(int element, const wchar_t* name) const;

    /// The text and CDATA sections of an element without children. With the cursor on a node other than an element,
    /// the current element's id stands for that node.
    VTString GetData(int element) const;

    /// Moves to the next sibling named "Item" and reads it.
    std::optional<XMLItem> ReadNextItem();

    /// Adds an "Item" element on a line of its own behind the cursor, or as the parent's last child when the cursor is
    /// on nothing, and moves to it. Always true.
    bool AddItemElement(const wchar_t* value);

    /// Sets the "Name" attribute of the tag that `GetAttribute` would read. False when there is no such tag, and for a
    /// processing instruction without a target, which leaves no place for an attribute.
    bool SetNameAttribute(int element, const wchar_t* value);

private:
    bool IgnoresCase() const { return (m_flags & kIgnoreCase) != 0; }
    std::wstring_view CursorNodeText() const;

    /// The inside of the tag that `GetAttribute` reads for this id.
    std::optional<std::wstring_view> AttributeTag(int element) const;

    void ReplaceText(int offset, int length, std::wstring_view text);
    void GrowBeforeChildren(int element, int difference);

    /// Splices a new node's text in at the cursor, with its line breaks, and returns the offset at which it landed.
    int InsertNodeText(std::wstring_view nodeText);
    int InsertIntoEmptyParent(std::wstring_view nodeText);
    int FindInsertionPoint() const;

    VTString m_text;
    VTString m_error;
    XMLCursor m_cursor;
    int m_flags = 0;
    XMLNodeTable m_nodes;
};
