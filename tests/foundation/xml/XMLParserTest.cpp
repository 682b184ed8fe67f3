/*
 * Parses sound, faulty, huge and very deep documents and compares the outcome with what is
 * expected. Outline turns the element tree into a short string, so that a wrong parent, order or
 * flag shows up as a text difference. A faulty document must make Parse return false and still
 * leave a tree that can be walked. Errors gather in a document over repeated parses, so the table
 * cases start with a fresh one.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/xml/VTXMLDocument.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/XMLIndexCheck.h"

namespace {

/// Each element as its first letter, with '!' when it is not ended, '?' when it is damaged, and its children in
/// brackets.
std::wstring Outline(const VTXMLDocument& document, int parent = 0) {
    // Walks the children through firstChild and next, where id 0 ends a list, and recurses for
    // their own children. For <r><a/><b><c/></b></r> this gives r(ab(c)). Recursion goes as deep
    // as the elements nest, so this suits shallow documents only.
    std::wstring outline;
    for (int id = document.GetNode(parent).firstChild; id; id = document.GetNode(id).next) {
        const VTXMLNode& node = document.GetNode(id);
        // The node starts at its '<', so the name's first letter is one further on.
        outline += document.GetText()[node.start + 1];
        if (node.flags & VTXMLNode::kNotEnded) outline += L'!';
        if (node.flags & VTXMLNode::kDamaged) outline += L'?';
        if (node.firstChild) outline += L'(' + Outline(document, id) + L')';
    }
    return outline;
}

VTString Repeat(const wchar_t* piece, int count) {
    VTString text;
    while (count-- > 0) text += piece;
    return text;
}

TEST(XMLParser, FindsTheElementsAmongOtherNodes) {
    // A '>' or '<b>' inside quotes, CDATA, a comment, an instruction or the doctype's brackets
    // must not count as markup. <!--> is a whole comment here: were it still open, it would
    // swallow <a> and leave </a> without a start.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"<r><a>x</a> <b><c/></b></r>", L"r(ab(c))"},
        {L"<a x='>' y=\"'>\"/>", L"a"},
        {L"<a><![CDATA[<b>]]></a >", L"a"},
        {L"<?xml v='>'?><!--><a><!-- <b> --></a>", L"a"},
        {L"<!DOCTYPE r [<!ELEMENT r ANY><!-- > --><?p > ?><x y='>'>]><r/>", L"r"},
        {L"<\u00E9><_/><:/></\u00E9>", L"\u00E9(_:)"},
    };
    for (auto [text, outline] : cases) {
        VTXMLDocument document(text);
        EXPECT_TRUE(document.Parse()) << document.GetText();
        EXPECT_EQ(document.GetError(), L"");
        EXPECT_EQ(Outline(document), outline);
        EXPECT_TRUE(IndexMatchesText(document)) << document.GetText();
    }
}

TEST(XMLParser, ReportsTheFirstFaultAndKeepsWhatItCanRead) {
    // Offsets count from 0 and mostly point at the '<'; the mismatch message for <a><b></a> points
    // at the slash, 7. An element without its end tag keeps no children: in the fifth case b and e
    // stay unended, so c and f move up to become children of a. Only the first fault is reported
    // there, the <1> at offset 20.
    const struct {
        const wchar_t *text, *outline, *error;
    } cases[] = {
        {L"", L"", L"Empty document"},
        {L" <!-- c --> <1", L"", L"No root element"},
        {L"<a/></x><b/>", L"ab", L"Root element has sibling"},
        {L"<a><b></a>", L"a(b!)", L"End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
        {L"<a><b><c><d/></c><e><1><f/></a>", L"a?(b!c(d)e!f)", L"Incorrect tag name character at offset 20"},
        {L"<a></b></a>", L"a?", L"No start tag for end tag 'b' at offset 3"},
        {L"<a><b/><b></b></b></a>", L"a?(bb)", L"No start tag for end tag 'b' at offset 14"},
        {L"<a><b>", L"a!b!", L"Element 'b' at offset 3 not ended"},
        {L"<a><<b/></a>", L"a?(b)", L"Incorrect tag name character at offset 3"},
        {L"<a><![x]></a>", L"a?", L"Incorrect tag at offset 3"},
        {L"<a><!x></a>", L"a?", L"Incorrect ! tag at offset 3"},
        {L"<a><!-x></a>", L"a?", L"Incorrect comment tag at offset 3"},
        {L"<a><!ENTITY x></a>", L"a?", L""},
        {L"<a><!-- x", L"a!", L"Comment at offset 3 unterminated"},
        {L"<a/><b x='>", L"a", L"Element tag at offset 4 unterminated"},
        {L"<a/></a", L"a", L"Element end tag at offset 4 unterminated"},
        {L"<a/><![CDATA[>", L"a", L"CDATA Section at offset 4 unterminated"},
        {L"<a/><?p>", L"a", L"Processing instruction at offset 4 unterminated"},
        {L"<a/><!DOCTYPE [<!E>", L"a", L"Doctype at offset 4 unterminated"},
        {L"<a/><", L"a", L"tag at offset 4 unterminated"},
    };
    for (auto [text, outline, error] : cases) {
        VTXMLDocument document(text);
        // Result and message are checked apart, because the <!ENTITY x> case fails with an empty
        // message.
        EXPECT_FALSE(document.Parse()) << document.GetText();
        EXPECT_EQ(document.GetError(), error) << document.GetText();
        EXPECT_EQ(Outline(document), outline) << document.GetText();
        EXPECT_TRUE(IndexMatchesText(document)) << document.GetText();
    }
}

TEST(XMLParser, MatchesEndTagsByCaseUnlessToldOtherwiseAndKeepsEarlierErrors) {
    VTXMLDocument document(L"<a></A>");
    EXPECT_FALSE(document.Parse());
    const VTString error = document.GetError();
    EXPECT_FALSE(document.Parse());

    document.SetFlags(VTXMLDocument::kIgnoreCase);
    EXPECT_TRUE(document.Parse());
    // The second parse appended the same message after a comma. The third succeeded, and neither
    // cleared nor extended the text.
    EXPECT_EQ(document.GetError(), error + L", " + error);
}

TEST(XMLParser, ReadsElementsWithHugeTags) {
    VTXMLDocument document(VTString(L"<a") + Repeat(L" ", 5'000'000) + L"x='1'>data</a" + Repeat(L" ", 2000) + L">");
    // Must hold before going on, as the lines below read from the cursor that MoveToNext places.
    ASSERT_TRUE(document.Parse());
    ASSERT_TRUE(document.MoveToNext(L"a"));
    EXPECT_EQ(document.GetAttribute(document.GetCursor().current, L"x"), L"1");
    EXPECT_EQ(document.GetData(document.GetCursor().current), L"data");
}

// At this depth recursion overflows the stack, and work that grows with its square runs into the time limit.
TEST(XMLParser, SurvivesDeepNestingWhetherOrNotItIsEnded) {
    constexpr int kDepth = 200'000;
    const VTString opening = Repeat(L"<a>", kDepth) + L"<z>deep</z>";
    // With matching end tags z lies below 200,000 elements, and the root has depth 0. With </b> no
    // a is ended, so all of them are flattened and z ends up at depth 0 as well.
    const std::pair<const wchar_t*, int> cases[] = {{L"</a>", kDepth}, {L"</b>", 0}};
    for (auto [endTag, depth] : cases) {
        // The second case is faulty on purpose, so the test looks at the tree and not at a parse
        // result.
        const VTXMLDocument document = VTXMLDocument::Parsed(opening + Repeat(endTag, kDepth));
        const int innermost = document.FindElement(0, 0, L"//z");
        EXPECT_EQ(document.GetData(innermost), L"deep");
        EXPECT_EQ(document.GetNode(innermost).depth, depth);
        EXPECT_TRUE(IndexMatchesText(document));
    }
}

}  // namespace
