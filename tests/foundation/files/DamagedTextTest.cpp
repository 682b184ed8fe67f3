// Texts from outside, damaged in every way, go through all that parses them. The checked build traps an access outside
// a text, and the checks below catch results that do not hold together.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "foundation/files/Paths.h"
#include "foundation/text/FormatString.h"
#include "foundation/xml/VTXMLDocument.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/XMLIndexCheck.h"

namespace {

// A fixed seed brings the same texts back on each run. An added or removed draw anywhere shifts
// all the texts after it.
constexpr unsigned kSeed = 20240229;
constexpr int kTexts = 6000;
constexpr int kMaxDamages = 6;
constexpr int kEditsPerDocument = 12;

// Each text is sound for at least one of the parsers, but after damage it goes through all of
// them.
constexpr std::wstring_view kSoundTexts[] = {
    LR"(<XMLFN version="1.0"><Item Name="Filename">C:\a&amp;b.wv</Item><Item Name="FileType">&#x77;v</Item></XMLFN>)",
    L"<r version=\"1.0\">\r\n<Item Name='a'>x<![CDATA[<y>]]></Item>\r\n<Item Name=b/><a><b on/><b></b></a></r>",
    L"<?xml Name='1'?><!DOCTYPE r [<!ELEMENT r ANY><!-- c -->]><r><?p?>text<!-- c --><a x='>'/></r>",
    L"(1:3)(1:a)(2:xy)(1:b)(0:)(1:c)(5:1.5e3)",
    LR"((Install Drive):\Music\..\Song (12).wv;2)",
    LR"(\\server\share\.hidden)",
    L"file://localhost/C:/My%20Music/%C3%A9.flac?x=1",
    L"(0x1234ABCD):\\dev/cd0/a.kwex",
    L"%s % 5d %.3f %I64u %c %8h %p %3S %lx %%",
};

// Pieces that open, close or separate something in one of the formats. The zero character needs
// its explicit length, because a view made from the bare literal would end before it.
constexpr std::wstring_view kSplinters[] = {
    L"<",   L">",  L"/>", L"</",   L"<a>",  L"</a>",   L"<Item>", L"</Item>", L" Name",      L"=",     L"\"",  L"'",
    L"<?",  L"?>", L"<!", L"<!--", L"-->",  L"<![C",   L"]]>",    L"<!D",     L"&",          L"&#",    L"&#x", L";",
    L"(",   L":",  L")",  L"[",    L"[@",   L"*",      L"/",      L"\\",      L"://",        L"/dev/", L".",   L"%",
    L"%25", L"e",  L"-",  L" ",    L"\r\n", L"\xD800", L"\xFFFF", {L"\0", 1}, L"9999999999",
};

constexpr std::wstring_view kPaths[] = {L"*", L"//*", L"//*[2]", L"/r/a/b[@on]", L"//a[b]", L"*/Item[3]"};

class DamagedTexts : public testing::Test {
protected:
    // Gives a number from 0 to limit - 1; the limit must not be 0, as it is a divisor.
    size_t Below(size_t limit) { return m_random() % limit; }

    template <size_t kCount>
    std::wstring_view OneOf(const std::wstring_view (&texts)[kCount]) {
        return texts[Below(kCount)];
    }

    // Applies 0 to 6 random damages one after another, so now and then a sound text passes through
    // unchanged.
    VTString Damage(std::wstring_view sound) {
        std::wstring text(sound);
        for (size_t left = Below(kMaxDamages + 1); left > 0; --left) {
            // The + 1 allows the position at the very end, where the string calls still work;
            // anything beyond would make them throw. A text of 40 characters gives positions 0 to
            // 40 and spans of 0 to 11.
            const size_t at = Below(text.size() + 1);
            const size_t span = Below(text.size() / 4 + 2);
            // Values 4 and 5 both reach the default, so a splinter goes in about one time in
            // three.
            switch (Below(6)) {
                case 0: text.erase(at, span); break;
                case 1: text.insert(at, text.substr(Below(text.size() + 1), span)); break;
                // At the end of the text there is nothing to replace, and the random character,
                // which may be zero or half a surrogate pair, is appended.
                case 2: text.replace(at, 1, 1, static_cast<wchar_t>(m_random())); break;
                // The minimum keeps the unsigned subtraction from wrapping to an enormous size.
                case 3: text.resize(text.size() - std::min(span, text.size())); break;
                default: text.insert(at, OneOf(kSplinters));
            }
        }
        return VTString(text);
    }

    // Parses the text and then edits the document at random places, checking before each edit and
    // after the last that the index still describes the text. A failed parse is no test failure:
    // the edits go on with whatever the document holds.
    void QueryAndEdit(const VTString& text) {
        VTXMLDocument document(text);
        if (Below(2)) document.SetFlags(VTXMLDocument::kIgnoreCase);
        if (document.Parse()) {
            ASSERT_EQ(document.GetError(), L"");
        }
        for (int edit = 0; edit < kEditsPerDocument; ++edit) {
            ASSERT_TRUE(IndexMatchesText(document)) << document.GetText();
            MoveSomewhere(document);
            const int element = document.GetCursor().current;
            // No value can be longer than the whole text it is taken from, so this catches lengths
            // that have gone wrong.
            EXPECT_LE(document.GetData(element).GetLength(), document.GetText().GetLength());
            EXPECT_LE(document.GetAttribute(element, L"Name").GetLength(), document.GetText().GetLength());
            // Damaging an empty text yields a short run of splinters and random characters, or
            // nothing.
            const VTString value = Damage(L"");
            if (Below(2)) {
                document.SetNameAttribute(element, value.GetText());
            } else {
                document.AddItemElement(value.GetText());
            }
        }
        ASSERT_TRUE(IndexMatchesText(document)) << document.GetText();
    }

private:
    void MoveSomewhere(VTXMLDocument& document) {
        // The damaged path merely has to be survived, so its result is dropped; the sound path in
        // the next step decides the move.
        document.FindElement(0, 0, Damage(OneOf(kPaths)).GetText());
        // data() may stand in for a zero-terminated string here because the paths are views of
        // whole literals. An index of 0 means that nothing was found.
        if (const int element = document.FindElement(0, 0, OneOf(kPaths).data())) document.MoveToElement(element);
        switch (Below(4)) {
            case 0: document.IntoElement(); break;
            case 1: document.OutOfElement(); break;
            case 2: MoveToFollowingNode(document); break;
            default: document.MoveToNext(L"//*");
        }
    }

    /// Moves to the text, comment or the like that follows the current element inside its parent, if one does.
    static void MoveToFollowingNode(VTXMLDocument& document) {
        const VTXMLNode& parent = document.GetNode(document.GetCursor().parent);
        const int current = document.GetCursor().current;
        // An index of 0 stands for no element. The gap to read runs from the end of the current
        // element, or the start of the parent's content, to the next element or the end of that
        // content. In <r>x<a/></r> with r as parent and no current element, it is from 3 to 4, the
        // x.
        const int next = current ? document.GetNode(current).next : parent.firstChild;
        const size_t start = current ? document.GetNode(current).End() : parent.ContentStart();
        const size_t end = next ? document.GetNode(next).start : parent.ContentEnd();

        // Cutting the text at the end of the gap keeps the reader out of the next element, while
        // positions still count from the start of the whole text.
        XMLReader reader{document.GetText().View().substr(0, end), start};
        // Relies on the order of XMLNodeType: just the kinds listed after Element are moved to.
        if (XMLToken node; NextToken(reader, node) > XMLNodeType::Element) document.MoveToNode(node);
    }

    std::mt19937 m_random{kSeed};
};

void UseAsFileName(const VTString& text) {
    VTFileName fileName(text);
    // Results dropped here have no known right answer for a damaged text; the calls just have to
    // return.
    fileName.Parse(/*clearProperties=*/true);
    fileName.GetLocalPath();
    fileName.GetFileType();
    IsLocalFile(text.GetText());
    GetFullPath(text);

    VTString numbered = text;
    IncrementFileNameNumber(numbered);
    EXPECT_NE(numbered, text);

    // Zeros end a text wherever it is handed on.
    if (fileName.properties.IsEmpty() || text.View().find(L'\0') != std::wstring_view::npos) return;
    // Without properties GetXMLFN gives the bare name, and parsing that could split it
    // differently, so such names are left out of the round trip.
    const VTFileName again = VTFileName::Parsed(fileName.GetXMLFN().GetText());
    EXPECT_EQ(again.name, fileName.name);
    EXPECT_TRUE(again.properties.Equals(fileName.properties));
}

void UseAsProperties(const VTString& text) {
    VTPropertyMap map;
    if (!map.LoadXML(text, L"r", 1.0)) map.LoadText(text);
    // Puts at least one entry into the map, with the damaged text itself as its value.
    map.SetString(L"whole", text);
    map.ForEach([&](const VTString& key, const VTString&) {
        map.GetInt64(key.GetText(), 0);
        map.GetDouble(key.GetText(), 0);
        map.GetPointer(key.GetText(), nullptr);
    });

    VTString saved;
    map.SaveText(saved, /*withPairs=*/true);
    VTPropertyMap again;
    again.LoadText(saved);
    // Compares the number of entries, not their contents.
    EXPECT_EQ(again.GetCount(), map.GetCount());
    EXPECT_TRUE(again.LoadXML(map.SaveXML(L"r", /*skipIfEmpty=*/false, 1.0), L"r", 1.0));
}

void UseAsFormat(const VTString& text) {
    const wchar_t* format = text.GetText();
    Format(format);
    // Damage can make a conversion meet an argument of another kind, such as %s meeting -1, or ask
    // for more arguments than there are. The calls have to return all the same.
    Format(format, text, -1, 1.5, INT64_MIN, L'c', "\xC3", format, std::numeric_limits<double>::max());
    Format(format, 1e18, 1e18, 1e18, 1e18, static_cast<const wchar_t*>(nullptr));
}

TEST_F(DamagedTexts, GiveAResultAndLeaveNothingBehind) {
    // The process record is built at its first use, and stays.
    GetPathDrive(L"(Install Drive):");
    const LeakCheck leakCheck;
    // A fatal assertion leaves just the helper it stands in, so the loop itself looks for failures
    // and stops at the first bad text.
    for (int i = 0; i < kTexts && !HasFailure(); ++i) {
        const VTString text = Damage(OneOf(kSoundTexts));
        QueryAndEdit(text);
        UseAsFileName(text);
        UseAsProperties(text);
        UseAsFormat(text);
        EXPECT_FALSE(HasFailure()) << "with the text " << text;
    }
}

}  // namespace
