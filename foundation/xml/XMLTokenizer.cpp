/*
 * Cuts an XML text into nodes, one per call. NextToken hands the rest of the text to Measure,
 * which picks the kind of node from its first few units and finds how far it reaches; NextToken
 * then moves the reader by that length and fills in the name or the error message. Faults do not
 * stop the reading: an incorrect tag reaches to the next bracket, and a node whose end is missing
 * takes all the text that is left. Names are views, so the text must outlive the tokens.
 */
#include "foundation/xml/XMLTokenizer.h"

#include <algorithm>

#include "foundation/text/FormatString.h"

namespace {

// Passed to substr as a count, this value takes the whole rest of the text.
constexpr size_t kUnterminated = std::wstring_view::npos;

/// How far a node reaches, measured from its first unit.
struct Extent {
    XMLNodeType type;
    size_t length;
    /// What messages call a node of this kind.
    const wchar_t* kind = L"tag";
    /// The piece of a bad node that is incorrect.
    const wchar_t* fault = nullptr;
};

/// The length of `node` through the first `end` at or behind `from`.
size_t LengthThrough(std::wstring_view node, std::wstring_view end, size_t from = 0) {
    const size_t found = node.find(end, from);
    return found == std::wstring_view::npos ? kUnterminated : found + end.size();
}

/// The length of `node` through the next '>' or up to the next '<'.
size_t LengthToBracket(std::wstring_view node) {
    // A '<' at the front belongs to the node itself, so the search starts behind it; otherwise a
    // bad node would have length 0 and the reader would never move on.
    const size_t found = node.find_first_of(L"<>", node.starts_with(L'<') ? 1 : 0);
    return found != std::wstring_view::npos && node[found] == L'>' ? found + 1 : found;
}

// A '>' inside quotes does not end the tag: '<a b=">">' has length 9, not 7. A quote left open
// hides each later '>' up to the next quote of its kind.
size_t StartTagLength(std::wstring_view node) {
    wchar_t quote = 0;
    for (size_t i = 0; i < node.size(); ++i) {
        if (quote) {
            if (node[i] == quote) quote = 0;
        } else if (node[i] == L'"' || node[i] == L'\'') {
            quote = node[i];
        } else if (node[i] == L'>') {
            return i + 1;
        }
    }
    return kUnterminated;
}

bool StartsName(wchar_t unit) {
    // Everything from 'a' up passes, which lets in letters outside ASCII and also units such as
    // '{'.
    return unit == L':' || unit == L'_' || (unit >= L'A' && unit <= L'Z') || unit >= L'a';
}

Extent MeasureText(std::wstring_view node) {
    const size_t length = std::min(LengthToBracket(node), node.size());
    // The search runs over the whole rest of the text, so the node is blank when the first other
    // unit lies behind it or does not exist.
    const bool blank = node.find_first_not_of(kXMLWhiteSpace) >= length;
    return {blank ? XMLNodeType::WhiteSpace : XMLNodeType::Text, length};
}

Extent MeasureBadNode(std::wstring_view node, const wchar_t* fault) {
    return {.type = XMLNodeType::Bad, .length = LengthToBracket(node), .fault = fault};
}

/// A declaration belongs inside a document type declaration; anywhere else it is a bad node without a message.
Extent MeasureDeclaration(std::wstring_view node) {
    return {XMLNodeType::Bad, LengthThrough(node, L">")};
}

/// Measures the kinds of markup that read alike inside and outside a document type declaration.
Extent MeasureTag(std::wstring_view node) {
    if (node.size() > 1 && StartsName(node[1])) return {XMLNodeType::Element, StartTagLength(node), L"Element tag"};
    if (node.starts_with(L"</")) return {XMLNodeType::EndTag, LengthThrough(node, L">"), L"Element end tag"};
    if (node.starts_with(L"<?")) {
        return {XMLNodeType::ProcessingInstruction, LengthThrough(node, L"?>"), L"Processing instruction"};
    }
    if (node.starts_with(L"<!--")) return {XMLNodeType::Comment, LengthThrough(node, L"-->"), L"Comment"};
    if (node.starts_with(L"<!-")) return MeasureBadNode(node, L"comment tag");
    if (node.starts_with(L"<!")) return MeasureDeclaration(node);
    return MeasureBadNode(node, L"tag name character");
}

size_t DocumentTypeLength(std::wstring_view node) {
    size_t position = 1;
    // Inner nodes are stepped over whole, so their '>' does not end the outer one. In "<!DOCTYPE a
    // [<!ELEMENT b ANY>]>" the inner node starts at 13 and is 16 long; the search goes on at 29,
    // finds the '>' at 30 and returns 31.
    while ((position = node.find_first_of(L"<>", position)) != std::wstring_view::npos) {
        if (node[position] == L'>') return position + 1;
        const size_t innerLength = MeasureTag(node.substr(position)).length;
        if (innerLength == kUnterminated) break;
        position += innerLength;
    }
    return kUnterminated;
}

Extent Measure(std::wstring_view node) {
    if (!node.starts_with(L'<')) return MeasureText(node);
    // Comments are left to MeasureTag, which also has to recognise them inside a document type
    // declaration.
    if (!node.starts_with(L"<!") || node.starts_with(L"<!-")) return MeasureTag(node);
    if (node.starts_with(L"<![C")) return {XMLNodeType::CData, LengthThrough(node, L"]]>"), L"CDATA Section"};
    if (node.starts_with(L"<![")) return MeasureBadNode(node, L"tag");
    if (node.starts_with(L"<!D")) return {XMLNodeType::DocumentType, DocumentTypeLength(node), L"Doctype"};
    if (node.starts_with(L"<!E") || node.starts_with(L"<!A") || node.starts_with(L"<!N")) {
        return MeasureDeclaration(node);
    }
    return MeasureBadNode(node, L"! tag");
}

std::wstring_view TagName(std::wstring_view tag) {
    tag.remove_prefix(tag.starts_with(L"</") ? 2 : 1);
    return tag.substr(0, tag.find_first_of(L" \t\n\r/>"));
}

}  // namespace

XMLNodeType NextToken(XMLReader& reader, XMLToken& token) {
    token = {};
    token.start = static_cast<int>(reader.next);
    if (reader.next >= reader.text.size()) return token.type;

    const Extent extent = Measure(reader.text.substr(reader.next));
    const std::wstring_view node = reader.text.substr(reader.next, extent.length);
    reader.next += node.size();
    token.type = extent.type;
    token.length = static_cast<int>(node.size());

    // Tested before the fault, so a bad node with no further bracket behind it is reported as
    // unterminated.
    if (extent.length == kUnterminated) {
        token.type = XMLNodeType::Bad;
        token.error = Format(L"%s at offset %d unterminated", extent.kind, token.start);
    } else if (extent.fault) {
        token.error = Format(L"Incorrect %s at offset %d", extent.fault, token.start);
    } else if (token.type == XMLNodeType::Element || token.type == XMLNodeType::EndTag) {
        token.name = TagName(node);
        token.emptyElement = token.type == XMLNodeType::Element && node.ends_with(L"/>");
    }
    return token.type;
}
