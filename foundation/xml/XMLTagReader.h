#pragma once

#include <optional>
#include <string_view>

/// An attribute, as views of the tag that holds it.
struct XMLAttribute {
    std::wstring_view name;
    /// Still escaped, and without its quotes. An attribute that is given no value has its own name for one.
    std::wstring_view value;
    /// From the end of the name to the end of the value: the '=', the value and its quotes, as far as they are there.
    std::wstring_view assignment;
};

/// Reads the names and values inside one start tag or processing instruction.
class XMLTagReader {
public:
    /// `tag` begins behind the "<" or "<?" and ends before the ">".
    XMLTagReader(std::wstring_view tag, bool ignoreCase) : m_tag(tag), m_ignoreCase(ignoreCase) {}

    /// The tag's own name.
    std::wstring_view FindName() const;

    /// Whether the tag's own name is `wanted`, which may go on as the rest of a path.
    bool HasName(std::wstring_view wanted) const { return Matches(FindName(), wanted); }

    /// The first attribute named `wanted`, which may go on as the rest of a path.
    std::optional<XMLAttribute> FindAttribute(std::wstring_view wanted);

    /// The end of the last token read. After a search that found nothing, this is where a new attribute belongs.
    size_t Position() const { return m_next; }

private:
    bool Matches(std::wstring_view name, std::wstring_view wanted) const;
    size_t NextTokenStart() const;
    std::wstring_view ReadToken(size_t start, std::wstring_view delimiters);
    std::optional<XMLAttribute> ReadAttribute();

    std::wstring_view m_tag;
    bool m_ignoreCase;
    size_t m_next = 0;
};

/// Orders two names, shorter ones first. 0 when they are equal.
int CompareXMLNames(std::wstring_view a, std::wstring_view b, bool ignoreCase);
