#pragma once

#include <string_view>

#include "foundation/text/VTString.h"

inline constexpr std::wstring_view kXMLWhiteSpace = L" \t\n\r";

enum class XMLNodeType {
    EndOfText = -2,
    Bad = -1,
    /// What the tokenizer calls an end tag, and the cursor having no node.
    EndTag = 0,
    None = 0,
    Element = 1,
    Text = 2,
    WhiteSpace = 4,
    CData = 8,
    ProcessingInstruction = 16,
    Comment = 32,
    DocumentType = 64,
    LoneEndTag = 128,
};

/// One node of an XML text. For an element this is its start tag.
struct XMLToken {
    XMLNodeType type = XMLNodeType::EndOfText;
    int start = 0;
    int length = 0;
    /// The tag ends in "/>".
    bool emptyElement = false;
    /// The name in a start or end tag, as a view of the reader's text.
    std::wstring_view name;
    /// What is wrong with a bad node.
    VTString error;
};

/// A position in an XML text. Nothing beyond the view is read, whatever the text holds.
struct XMLReader {
    std::wstring_view text;
    size_t next = 0;
};

/// Reads the node at the reader's position. Short of the end of the text it always consumes at least one unit.
XMLNodeType NextToken(XMLReader& reader, XMLToken& token);
