/*
 * Walks over the text of one tag and hands out names and values as views of it. Each attribute
 * search starts again at the front, skips the tag's own name and reads one attribute after
 * another, with m_next carrying the position from one read to the next. Names are compared with
 * the front of the wanted text only, so that a path can be passed in whole.
 */
#include "foundation/xml/XMLTagReader.h"

#include <algorithm>

#include "foundation/text/VTStringGlobals.h"
#include "foundation/xml/XMLTokenizer.h"

namespace {

constexpr std::wstring_view kTagNameEnds = L" \t\n\r<>=\\/?!";
constexpr std::wstring_view kAttributeNameEnds = L" \t\n\r=>/?";
// Neither '/' nor '=' is here, so an unquoted value such as a/b=c stays whole.
constexpr std::wstring_view kValueEnds = L" \t\n\r>";
constexpr std::wstring_view kTagEnds = L">/?";
constexpr std::wstring_view kPathNameEnds = L" =/[]";
constexpr std::wstring_view kQuotes = L"\"'";

bool HasOneOfAt(std::wstring_view text, size_t position, std::wstring_view units) {
    return position < text.size() && units.find(text[position]) != std::wstring_view::npos;
}

}  // namespace

std::wstring_view XMLTagReader::FindName() const {
    const std::wstring_view rest = m_tag.substr(std::min(m_tag.find_first_not_of(kXMLWhiteSpace), m_tag.size()));
    return rest.substr(0, rest.find_first_of(kTagNameEnds));
}

std::optional<XMLAttribute> XMLTagReader::FindAttribute(std::wstring_view wanted) {
    m_next = 0;
    // The tag's own name reads like an attribute.
    ReadAttribute();
    while (const std::optional<XMLAttribute> attribute = ReadAttribute()) {
        if (Matches(attribute->name, wanted)) return attribute;
    }
    return std::nullopt;
}

bool XMLTagReader::Matches(std::wstring_view name, std::wstring_view wanted) const {
    // A quoted text without a name has an empty one and matches nothing. With "size/x" wanted, the
    // name "size" matches because '/' follows it, while "si" does not, since 'z' follows.
    if (name.empty() || CompareXMLNames(name, wanted.substr(0, name.size()), m_ignoreCase) != 0) return false;
    return wanted.size() == name.size() || HasOneOfAt(wanted, name.size(), kPathNameEnds);
}

size_t XMLTagReader::NextTokenStart() const {
    return std::min(m_tag.find_first_not_of(kXMLWhiteSpace, m_next), m_tag.size());
}

std::wstring_view XMLTagReader::ReadToken(size_t start, std::wstring_view delimiters) {
    const bool quoted = HasOneOfAt(m_tag, start, kQuotes);
    // The opening quote becomes the only delimiter, so blanks, '>' and the other kind of quote may
    // stand inside the value.
    if (quoted) delimiters = m_tag.substr(start++, 1);
    const size_t end = std::min(m_tag.find_first_of(delimiters, start), m_tag.size());
    m_next = quoted && end < m_tag.size() ? end + 1 : end;
    return m_tag.substr(start, end - start);
}

std::optional<XMLAttribute> XMLTagReader::ReadAttribute() {
    const size_t start = NextTokenStart();
    // Returning before m_next moves leaves Position right behind the last attribute, ahead of
    // blanks and a closing '/'.
    if (start == m_tag.size() || HasOneOfAt(m_tag, start, kTagEnds)) return std::nullopt;

    XMLAttribute attribute;
    attribute.value = ReadToken(start, kAttributeNameEnds);
    // A quoted text is a value that has lost its name.
    if (!HasOneOfAt(m_tag, start, kQuotes)) attribute.name = attribute.value;

    const size_t nameEnd = m_next;
    if (const size_t equals = NextTokenStart(); HasOneOfAt(m_tag, equals, L"=")) {
        m_next = equals + 1;
        attribute.value = ReadToken(NextTokenStart(), kValueEnds);
    }
    // For the tag text img a = "1" the name ends at 5 and the closing quote at 11, so this is the
    // six units between. Without a '=' m_next has not moved and this is empty.
    attribute.assignment = m_tag.substr(nameEnd, m_next - nameEnd);
    return attribute;
}

int CompareXMLNames(std::wstring_view a, std::wstring_view b, bool ignoreCase) {
    // With unequal sizes settled here, the comparison below cannot read beyond the shorter name.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return ignoreCase ? CompareNoCaseN(a.data(), b.data(), static_cast<int>(a.size())) : a.compare(b);
}
