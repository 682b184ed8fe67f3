/*
 * Checks how a file name and its properties are taken apart, written as XMLFN text and read back,
 * and turned into a path for Windows. Parsed does the splitting in one call, while the tests that
 * build a VTFileName directly set properties or call Parse themselves. Several cases sit right at
 * a limit, such as a five-letter extension or a path of 259 characters.
 */
#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/files/VTFileName.h"
#include "tests/support/StringPrinter.h"

namespace {

TEST(VTFileName, ParseSeparatesTheNameFromItsProperties) {
    // An empty part after the semicolon still makes a property. In the XML form the name keeps its
    // ;2, the last Filename item wins even past a stray closing tag, and version 1.00 is refused,
    // leaving name and properties empty.
    const struct {
        const wchar_t *text, *name, *properties;
    } cases[] = {
        {LR"(C:\Music\song.wv;2)", LR"(C:\Music\song.wv)", L"PostExtensionData: 2"},
        {LR"(C:\a;b.abcde;)", LR"(C:\a;b.abcde)", L"PostExtensionData: "},
        {LR"(<xmlfn VERSION="1.0"><item name="FILENAME">a&amp;b.wv;2</item><item name="T">wv</item></xmlfn>)",
         L"a&b.wv;2", L"T: wv"},
        {LR"(<XMLFN version="1.0"><Item Name="Filename">a</Item></x><Item Name="Filename">b</Item></XMLFN>)", L"b",
         L""},
        {LR"(<XMLFN version="1.00"><Item Name="Filename">a</Item><Item Name="T">wv</Item></XMLFN>)", L"", L""},
        {LR"(<XMLFN version="1.0)", L"", L""},
    };
    for (auto [text, name, properties] : cases) {
        const VTFileName fileName = VTFileName::Parsed(text);
        EXPECT_EQ(fileName.name, name);
        EXPECT_EQ(fileName.properties.GetDisplayText({}, {}), properties) << VTString(text);
    }
}

TEST(VTFileName, ASemicolonThatFollowsNoExtensionIsPartOfTheName) {
    // Compare song.abcdef;1 with the .abcde; of the test above: five letters pass as an extension,
    // six do not. The URL keeps its ;2 although .wv precedes it.
    for (const wchar_t* text : {LR"(C:\a.b\song;2)", L"song.wv;1.5", L"song.abcdef;1", L"song.;1", L"song;1",
                                LR"(C:\a.b;c\)", L"http://host/song.wv;2", L""}) {
        const VTFileName fileName = VTFileName::Parsed(text);
        EXPECT_EQ(fileName.name, text);
        EXPECT_TRUE(fileName.properties.IsEmpty()) << fileName.name;
    }
}

TEST(VTFileName, TheFileTypePropertyOutranksTheExtensionUntilItIsCleared) {
    VTFileName fileName(LR"(C:\Song.WV)");
    fileName.properties.SetString(L"FileType", L"ape");
    fileName.Parse(/*clearProperties=*/false);
    EXPECT_EQ(fileName.GetFileType(), L"ape");
    fileName.Parse(/*clearProperties=*/true);
    EXPECT_EQ(fileName.GetFileType(), L"wv");
    // Takes effect without another Parse, so the case is settled when the type is asked for.
    fileName.lowerCaseExtension = false;
    EXPECT_EQ(fileName.GetFileType(), L"WV");
}

TEST(VTFileName, TheXMLFNFormIsWrittenOnlyForProperties) {
    VTFileName fileName(L"a&b.wv");
    EXPECT_EQ(fileName.GetXMLFN(), L"a&b.wv");
    fileName.properties.SetString(L"FileType", L"wv");
    EXPECT_EQ(fileName.GetXMLFN(),
              LR"(<XMLFN version="1.0"><Item Name="Filename">a&amp;b.wv</Item>)"
              LR"(<Item Name="FileType">wv</Item></XMLFN>)");
}

TEST(VTFileName, NoKeyCanBreakTheXMLFNFormOrChangeTheName) {
    VTFileName fileName(L" <'a'>\2.wv");
    fileName.properties.SetString(L"\"><&amp;\3", L"</Item>\"\r\n");
    // Copied before the next property is set: the key filename differs just in case from the item
    // that carries the name, so it must be missing after the round trip and must not replace the
    // name.
    const VTPropertyMap properties = fileName.properties;
    fileName.properties.SetString(L"filename", L"other.wv");

    const VTFileName parsed = VTFileName::Parsed(fileName.GetXMLFN().GetText());
    EXPECT_EQ(parsed.name, fileName.name);
    EXPECT_TRUE(parsed.properties.Equals(properties));
}

TEST(VTFileName, TheLocalPathIsOneThatWindowsTakes) {
    const std::wstring rest(257, L'x');
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"FILE://localhost/C:/My%20Music/%C3%A9.wv", L"C:\\My Music\\\u00E9.wv"},
        {L"file:///C:/a.wv", LR"(C:\a.wv)"},
        {L"C:/a/%20.wv", LR"(C:\a\%20.wv)"},
        {L"http://host/a.wv", L"http://host/a.wv"},
        {LR"(C:\)" + rest.substr(1), LR"(C:\)" + rest.substr(1)},
        {LR"(C:\)" + rest, LR"(\\?\C:\)" + rest},
        {LR"(\\?\C:\)" + rest, LR"(\\?\C:\)" + rest},
        {LR"(\\server\)" + rest, LR"(\\?\UNC\server\)" + rest},
    };
    for (const auto& [name, path] : cases) EXPECT_EQ(VTFileName(name.c_str()).GetLocalPath(), path.c_str());
}

TEST(VTFileName, ALongRelativeNameStaysBelowTheCurrentFolder) {
    // Behind a bare "\\?\" these would name a network share and a device.
    const std::wstring rest(MAX_PATH, L'x');
    for (const std::wstring& relative : {L"UNC\\server\\share\\" + rest, L"GLOBALROOT\\Device\\" + rest}) {
        std::wstring folder(MAX_PATH, L'\0');
        // The call returns the length without the closing zero, and the resize cuts the buffer to
        // it.
        folder.resize(GetCurrentDirectoryW(MAX_PATH, folder.data()));
        // The root of a drive already ends with a backslash.
        if (!folder.ends_with(L'\\')) folder += L'\\';
        EXPECT_EQ(VTFileName(relative.c_str()).GetLocalPath(), (L"\\\\?\\" + folder + relative).c_str());
    }
}

TEST(VTFileName, ALongURLIsNoLocalPath) {
    // Long enough for the prefix if it were a path, yet it must come back unchanged.
    const std::wstring url = L"http://host/" + std::wstring(MAX_PATH, L'x');
    EXPECT_EQ(VTFileName(url.c_str()).GetLocalPath(), url.c_str());
}

}  // namespace
