/*
 * Checks an XML document that finds elements, reads data and edits its text in place through a
 * cursor made of a parent and a current node. Elements are addressed by ids that number the start
 * tags, and 0 stands for no element, be it the top level as a parent or a current node of another
 * kind. An edit moves the text behind it, so the edit tests compare the whole text and then let
 * IndexMatchesText check the index against it.
 */
#include <gtest/gtest.h>

#include "foundation/xml/VTXMLDocument.h"
#include "foundation/xml/XMLEscape.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/XMLIndexCheck.h"

namespace {

/// A document with its cursor on the element at `path`.
VTXMLDocument At(const wchar_t* text, const wchar_t* path) {
    VTXMLDocument document = VTXMLDocument::Parsed(text);
    EXPECT_TRUE(document.MoveToNext(path)) << document.GetText();
    return document;
}

void MoveToNodeAt(VTXMLDocument& document, size_t offset) {
    // The offset must be the first character of a node. The token is read straight from the text,
    // which lets the cursor reach comments, instructions and loose text that have no element id.
    XMLReader reader{document.GetText().View(), offset};
    XMLToken node;
    NextToken(reader, node);
    document.MoveToNode(node);
}

TEST(XMLQueries, FindElementFollowsPaths) {
    // Ids count the start tags.
    enum { kNone, kRoot, kFirstA, kB, kC, kSecondA, kAb };
    const VTXMLDocument document = VTXMLDocument::Parsed(L"<r><a/><b x='1'><c/></b><a y='2'/><ab/></r>");
    const struct {
        int parent, current;
        const wchar_t* path;
        int found;
    } cases[] = {
        {kRoot, 0, L"A", kFirstA},
        {kRoot, kFirstA, L"a", kSecondA},
        {kRoot, 0, L"ab", kAb},
        {kRoot, 0, nullptr, kFirstA},
        {kRoot, kB, L"", kSecondA},
        {kRoot, 0, L"a[2]", kSecondA},
        {kRoot, 0, L"*[3]", kSecondA},
        {kRoot, 0, L"a[3]", kNone},
        {kRoot, 0, L"a[@y]", kSecondA},
        {kRoot, 0, L"*[@x='9']/c", kC},
        {kRoot, 0, L"b[@b]", kNone},
        {kRoot, 0, L"*[c]", kB},
        {0, 0, L"r[b]", kRoot},
        {0, 0, L"r[c]", kNone},
        {kRoot, 0, L"*/c", kNone},
        {kB, kC, L"/r/b", kB},
        {0, 0, L"//c", kC},
        {kB, kC, L"//a", kSecondA},
        {0, 0, L"//b/c", kNone},
        {0, 0, L"r/", kNone},
        {0, 0, L"r[", kNone},
    };
    for (auto [parent, current, path, found] : cases) {
        EXPECT_EQ(document.FindElement(parent, current, path), found) << VTString(path);
    }
}

TEST(XMLQueries, NamesKeepTheirCaseByDefault) {
    VTXMLDocument document(L"<a x='1'/>");
    document.Parse();
    // Parsed, used by most tests here, ignores case, as the search for A above shows; the
    // constructor followed by Parse compares names exactly.
    EXPECT_FALSE(document.MoveToNext(L"A"));
    EXPECT_FALSE(document.MoveToNext(L"a[@X]"));
    EXPECT_TRUE(document.MoveToNext(L"a[@x]"));
}

TEST(XMLQueries, TheCursorComesBackToTheChildThatItLeft) {
    VTXMLDocument document = At(L"<r><a/><b/></r>", L"r/b");
    const XMLCursor inside = document.GetCursor();
    document.OutOfElement();
    // The first step made r current at the top level, and this one has nothing left to leave.
    // Going in again must then return to b and not to the first child.
    document.OutOfElement();
    EXPECT_EQ(document.GetCursor().current, inside.parent);
    document.IntoElement();
    EXPECT_EQ(document.GetCursor().parent, inside.parent);
    EXPECT_EQ(document.GetCursor().current, inside.current);
}

TEST(XMLQueries, GetAttributeReadsEveryWayOfWritingOne) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"<a xx='1' X = \"&lt;'>\"/>", L"<'>"},
        {L"<a x=1/>", L"1/"},
        {L"<a y x z='1'>", L"x"},
        {L"<x y='x'/>", L""},
        {L"<a y=x 'x' x=''>", L""},
        {L"<a x=>", L""},
        {L"<a / x='1'>", L""},
    };
    // An unquoted value runs up to the closing bracket, so x=1/ gives 1/. An attribute without a
    // value gives its own name, and an element named x is not taken for an attribute.
    for (auto [text, value] : cases) {
        const VTXMLDocument document = At(text, L"*");
        EXPECT_EQ(document.GetAttribute(document.GetCursor().current, L"x"), value) << document.GetText();
    }
}

TEST(XMLQueries, GetDataJoinsTextAndCDataOfAChildlessElement) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"<a> x &amp; y </a>", L" x & y "},
        {L"<a> <![CDATA[<b>&lt;]]> </a>", L"<b>&lt;"},
        {L"<a>1<!-- c -->&#50;<?p?><![C]]></a>", L"12"},
        {L"<a><b/>t</a>", L""},
        {L"<a>t", L""},
    };
    // Text is unescaped and CDATA is taken as written. Blank text beside CDATA is dropped, but
    // blanks around ordinary text stay. Comments and instructions add nothing, and neither an
    // element with a child nor one without an end tag gives data.
    for (auto [text, data] : cases) {
        const VTXMLDocument document = At(text, L"a");
        EXPECT_EQ(document.GetData(document.GetCursor().current), data) << document.GetText();
    }
}

TEST(XMLQueries, GetDataReadsTheNodeUnderTheCursor) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"<!--c-->", L"c"}, {L"<!-->", L""},     {L"<?p q?>", L"p q"},   {L"<![CDATA[&lt;]]>", L"&lt;"},
        {L"</x>", L"x"},     {L"a&lt;b", L"a<b"}, {L"<!D x>", L"<!D x>"},
    };
    for (auto [text, data] : cases) {
        VTXMLDocument document = VTXMLDocument::Parsed(text);
        MoveToNodeAt(document, 0);
        EXPECT_EQ(document.GetData(0), data);
    }
}

TEST(XMLEscaping, UnescapeLeavesWhatItCannotResolve) {
    EXPECT_EQ(XMLUnescape(L"&#65;&#x42;&lt;&gt;&amp;lt;&apos;&quot;&#0000067;"), L"AB<>&lt;'\"C");
    // Seven digits are accepted and eight are not, as 0000067 above and 00000065 here show. A
    // value of 0 or beyond 16 bits, an upper-case X and an upper-case name also stay as written.
    for (const wchar_t* text : {L"&unknown;&LT;&", L"&#0;&#;&#x;&#X41;&#", L"&#00000065;&#65", L"&#x10000;"}) {
        EXPECT_EQ(XMLUnescape(text), text);
    }
    // The length cuts the text before the semicolon, and the reference must not be completed from
    // the characters behind that end.
    EXPECT_EQ(XMLUnescape(L"&lt;", 3), L"&lt");
    EXPECT_EQ(XMLUnescape(L"&#65;", 4), L"&#65");
}

TEST(XMLEscaping, QuotesAreEscapedInAttributesOnly) {
    EXPECT_EQ(XMLEscape(L"<'\"\1\2\t", XMLEscapeFor::ElementText), L"&lt;'\"&#x1;?\t");
    EXPECT_EQ(XMLEscape(L"<'\"\1\2\t", XMLEscapeFor::AttributeValue), L"&lt;&apos;&quot;&#x1;?\t");
}

TEST(XMLEdits, ItemsInAnEmptyDocumentTakeALineEach) {
    VTXMLDocument document = VTXMLDocument::Parsed({});
    for (const wchar_t* value : {L"a<b", L"", L"c"}) document.AddItemElement(value);
    EXPECT_EQ(document.GetText(), L"<Item>a&lt;b</Item>\r\n<Item/>\r\n<Item>c</Item>\r\n");
    EXPECT_TRUE(document.GetFlags() & VTXMLDocument::kModified);
    EXPECT_TRUE(IndexMatchesText(document));
}

TEST(XMLEdits, AnItemGoesIntoEveryKindOfParent) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"<r><p x='1'/><z/></r>", L"<r><p x='1'>\r\n<Item/>\r\n</p><z/></r>"},
        {L"<r><p>t<z/></r>", L"<r><p>\r\n<Item/>\r\n</p>t<z/></r>"},
        {L"<r><p></p><z/></r>", L"<r><p>\r\n<Item/>\r\n</p><z/></r>"},
        {L"<r><p><y/>t</p><z/></r>", L"<r><p><y/>t<Item/>\r\n</p><z/></r>"},
    };
    // A self-closing parent is opened up, and an unclosed one gets its end tag right behind the
    // item, which leaves its text t outside. A parent that already has a child element receives
    // the item at its end.
    for (auto [before, after] : cases) {
        VTXMLDocument document = At(before, L"r/p");
        document.IntoElement();
        document.AddItemElement(nullptr);
        EXPECT_EQ(document.GetText(), after);
        EXPECT_TRUE(IndexMatchesText(document)) << document.GetText();
    }
}

TEST(XMLEdits, AnItemFollowsTheNodeUnderTheCursor) {
    VTXMLDocument document = At(L"<r><!--c--><a/>\r\n<b><c/></b></r>", L"r/a");
    document.AddItemElement(L"2");
    document.MoveToElement(document.GetCursor().parent);
    document.IntoElement();
    // Offset 3 still holds the comment, because the first item was inserted behind it.
    MoveToNodeAt(document, 3);
    document.AddItemElement(L"1");
    EXPECT_EQ(document.GetText(), L"<r><!--c--><Item>1</Item>\r\n<a/>\r\n<Item>2</Item>\r\n<b><c/></b></r>");
    EXPECT_TRUE(IndexMatchesText(document));
}

TEST(XMLEdits, SetNameAttributeLeavesOneWellFormedAttribute) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"<r><a><b/></a><c/></r>", L"<r><a Name=\"&quot;\"><b/></a><c/></r>"},
        {L"<a x='1' />", L"<a x='1' Name=\"&quot;\" />"},
        {L"<a name='a longer one' y='2'/>", L"<a name=\"&quot;\" y='2'/>"},
        {L"<a Name=old/>", L"<a Name=\"&quot;\"/>"},
        {L"<a Name/>", L"<a Name=\"&quot;\"/>"},
    };
    for (auto [before, after] : cases) {
        VTXMLDocument document = At(before, L"//a");
        // The second call must find what the first one wrote, so that one attribute is left, and a
        // name that was there before keeps its spelling.
        EXPECT_TRUE(document.SetNameAttribute(document.GetCursor().current, L"first"));
        EXPECT_TRUE(document.SetNameAttribute(document.GetCursor().current, L"\""));
        EXPECT_EQ(document.GetText(), after);
        EXPECT_TRUE(IndexMatchesText(document)) << document.GetText();
    }
}

TEST(XMLEdits, SetNameAttributeNeedsAnElementOrAProcessingInstruction) {
    VTXMLDocument document = VTXMLDocument::Parsed(L"<?p?><r><a/></r><?q Name=x?><s/>");
    EXPECT_FALSE(document.SetNameAttribute(1, L"n"));

    MoveToNodeAt(document, 0);
    EXPECT_TRUE(document.SetNameAttribute(0, L"1"));
    EXPECT_EQ(document.GetAttribute(0, L"Name"), L"1");

    document.MoveToNext(L"r");
    // The offset is searched for anew, since the first edit has moved what follows it.
    MoveToNodeAt(document, document.GetText().View().find(L"<?q"));
    EXPECT_TRUE(document.SetNameAttribute(document.GetCursor().current, L"2"));
    EXPECT_EQ(document.GetText(), L"<?p Name=\"1\"?><r><a/></r><?q Name=\"2\"?><s/>");
    EXPECT_TRUE(IndexMatchesText(document));
}

// The backslash in the second text keeps its two question marks and the bracket from forming a
// trigraph.
TEST(XMLEdits, SetNameAttributeLeavesAnInstructionWithoutATargetAlone) {
    // In "<?>" one '?' opens and closes; in all of them a new attribute would be read as the target.
    for (const wchar_t* text : {L"<?><r><a/></r>", L"<?\?><r><a/></r>", L"<? ?><r><a/></r>"}) {
        VTXMLDocument document = VTXMLDocument::Parsed(text);
        MoveToNodeAt(document, 0);
        EXPECT_FALSE(document.SetNameAttribute(0, L"1")) << text;
        EXPECT_EQ(document.GetText(), text);
    }
}

}  // namespace
