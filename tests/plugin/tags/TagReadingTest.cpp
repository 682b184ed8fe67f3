/*
 * Opens tags built in memory and checks what a CAPETagHolder reads out of them. The tests hand tag
 * bytes to TaggedFile, which puts the bytes of Audio() in front and opens the holder on the whole,
 * and then compare the answers of GetField, ReadItemText or AppendTagReport. A missing field is
 * expected as an empty optional, which is not the same as an empty text. A Year item becomes a
 * Date only through the parser that FakeTools offers at the time of the read, so both objects must
 * be alive by then.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "foundation/contracts/IVTDateParser.h"
#include "foundation/system/VTDateTime.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/NumberToText.h"
#include "foundation/text/TextToNumber.h"
#include "tests/apetag/TagBytes.h"
#include "tests/plugin/tags/TaggedFile.h"
#include "tests/support/FakeTools.h"
#include "tests/support/StringPrinter.h"

namespace {

using namespace std::string_literals;
using Answer = std::optional<std::wstring>;

/// Takes a year.
class YearParser final : public IVTDateParser {
public:
    double Parse(const wchar_t* text, int /*reserved*/) override { return DayNumberFromYear(TextToInt(text)); }
};

// Formats an expected day number with VTString itself, so that the cases need not spell the number
// out or assume a decimal separator.
std::wstring DayNumberText(double dayNumber) {
    VTString text;
    text.SetDouble(dayNumber, VTString::kAllDecimals, /*fixed=*/false);
    return std::wstring(text.View());
}

// A comma in the expected text stands for the decimal separator, so the text can use commas for
// nothing else. With a point as separator, ",25;-,25;0" becomes ".25;-.25;0".
std::wstring Localised(std::wstring text) {
    for (wchar_t& unit : text) {
        if (unit == L',') unit = GetDecimalSeparator();
    }
    return text;
}

TEST(CAPETagHolderGetField, ReadsTheMappedKeyAndEachSpecialCase) {
    FakeTools tools;
    YearParser parser;
    tools.dateParser = &parser;
    // The s suffix keeps the zero bytes, at which a plain literal would end. Such a byte parts the
    // values of a list, so "A\0B" reads as "A;B". The waveform holds little-endian 16-bit levels
    // in 65536ths: 0x4000 is 16384, or 0.25, 0xC000 is -16384, or -0.25, and 1 rounds to 0.
    TaggedFile file(APETag({
        Item("Title", "Song"),
        Item("ARTIST", "A\0B"s),
        Item("Track", "3/12"),
        Item("Waveform", "\x00\x40\x00\xC0\x01\x00"s, kBinaryItem),
        Item("Year", "1999"),
        Item("replaygain_track_peak", "0.98"),
        Item("ALBUMARTIST", "Various"),
        Item("Disc #", "2"),
        Item("Tessaly: Mood", "calm"),
        Item("Cover Art (front)", "c.jpg\0picture"s, kBinaryItem),
    }));
    // The one Track item answers two names, and the Year item answers both Year and Date. "name"
    // finds nothing because only the exact "Name" leads to Title, and the cover is not offered as
    // a field even though its item exists.
    const std::pair<const wchar_t*, Answer> cases[] = {
        {L"Name", L"Song"},
        {L"Artist", L"A;B"},
        {L"Track #", L"3"},
        {L"Total Tracks", L"12"},
        {L"Waveform", Localised(L",25;-,25;0")},
        {L"Year", L"1999"},
        {L"Date", DayNumberText(DayNumberFromYear(1999))},
        {L"Peak Level", L"0.98"},
        {L"Album Artist", L"Various"},
        {L"Disc #", L"2"},
        {L"Mood", L"calm"},
        {L"Genre", std::nullopt},
        {L"name", std::nullopt},
        {L"Image File", std::nullopt},
    };
    for (const auto& [name, answer] : cases) EXPECT_EQ(file.Get(name), answer) << name;
}

TEST(CAPETagHolderGetField, ComparesFieldNamesExactlyAndFallsBackToTheOlderKey) {
    // "name" in lower case is a field of its own and never reads Title. The older "Tessaly: " key
    // serves an unmapped name, but not "Name", and where both keys exist the newer one wins. A
    // Date item goes before the Year. No tools module is present here, so a text Year gives the
    // date "0", while a binary Year gives no date at all.
    const std::tuple<std::string, const wchar_t*, Answer> cases[] = {
        {Item("Title", "T") + Item("name", "own"), L"name", L"own"},
        {Item("Title", "T") + Item("Tessaly: name", "old"), L"name", L"old"},
        {Item("Tessaly: Name", "old"), L"Name", std::nullopt},
        {Item("Mood", "new") + Item("Tessaly: Mood", "old"), L"Mood", L"new"},
        {Item("Peak Level", "1") + Item("replaygain_track_peak", "2"), L"Peak Level", L"1"},
        {Item("Album Artist", "1") + Item("ALBUMARTIST", "2"), L"Album Artist", L"1"},
        {Item("Disc", "1") + Item("Disc #", "2"), L"Disc #", L"1"},
        {Item("Waveform", "0.5;0.25"), L"Waveform", L"0.5;0.25"},
        {Item("Date", "38000.5") + Item("Year", "1999"), L"Date", L"38000.5"},
        {Item("Year", "2004"), L"Date", L"0"},
        {Item("Year", ""), L"Date", L"0"},
        {Item("Year", "1", kBinaryItem), L"Date", std::nullopt},
    };
    for (const auto& [items, name, answer] : cases) {
        TaggedFile file(APETag({items}));
        EXPECT_EQ(file.Get(name), answer) << name << L" from " << VTString::FromUTF8(items);
    }
}

TEST(CAPETagHolderGetField, SplitsTheTrackItemIntoNumberAndTotal) {
    // The number ends at the first slash and the total at the second, so "3/12/20" gives 3 and 12.
    // An empty number before a slash is answered as empty text, but an empty total as no field.
    // Spaces stay. The escape \000 takes three digits, which leaves the 4 as a character: the item
    // is the list 3 and 4, joined here with "; ".
    const std::tuple<std::optional<std::string>, Answer, Answer> cases[] = {
        {"3/12", L"3", L"12"},
        {"3", L"3", std::nullopt},
        {"3/", L"3", std::nullopt},
        {"/12", L"", L"12"},
        {" 3 / 12 ", L" 3 ", L" 12 "},
        {"3/12/20", L"3", L"12"},
        {"3\0004/12"s, L"3; 4", L"12"},
        {std::string(300, '7') + "/12", std::wstring(300, L'7'), L"12"},
        {"", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& [track, number, total] : cases) {
        // No track means a file without a tag, while an empty track is an item with an empty
        // value. Neither answers a number or a total.
        TaggedFile file(track ? APETag({Item("Track", *track)}) : "");
        SCOPED_TRACE(track.value_or("(none)"));
        EXPECT_EQ(file.Get(L"Track #"), number);
        EXPECT_EQ(file.Get(L"Total Tracks"), total);
    }
}

TEST(CAPETagHolderReadItemText, ReadsTextsOfAnyLengthAndLeavesOutAloneWhenThereIsNoItem) {
    // The lengths lie on both sides of 256 and far beyond it, so that a text is cut at none of
    // them. Length 0 is an item that exists: the answer is true and the old text is replaced by an
    // empty one.
    for (const size_t length : {0, 255, 256, 257, 5000}) {
        const std::string text(length, 'x');
        TaggedFile file(APETag({Item("Notes", text)}));
        VTString out(L"untouched");
        VTDllString dll(out);
        // Item keys are found whatever their case, unlike the field names of GetField.
        EXPECT_TRUE(file.holder.ReadItemText(L"notes", dll));
        EXPECT_EQ(out, VTString::FromUTF8(text));
    }

    TaggedFile file(APETag({Item("Picture", "\x01\x02"s, kBinaryItem)}));
    VTString out(L"untouched");
    VTDllString dll(out);
    EXPECT_FALSE(file.holder.ReadItemText(L"Notes", dll));
    EXPECT_EQ(out, L"untouched");
    EXPECT_FALSE(file.holder.GetField(L"Notes", dll));
    EXPECT_EQ(out, L"untouched");
    // A binary item also answers false but empties the text, whereas a missing item leaves it as
    // it was.
    EXPECT_FALSE(file.holder.ReadItemText(L"Picture", dll));
    EXPECT_EQ(out, L"");
}

TEST(CAPETagHolderGetField, DatesAYearOnlyWithTheToolsModulesParser) {
    TaggedFile file(APETag({Item("Year", "1999")}));
    // The same open file is asked without a tools module, with one that has no parser, and with a
    // parser. The last answer differs, so the date cannot be settled when the tag is opened.
    EXPECT_EQ(file.Get(L"Date"), L"0");
    FakeTools tools;
    EXPECT_EQ(file.Get(L"Date"), L"0");
    YearParser parser;
    tools.dateParser = &parser;
    EXPECT_EQ(file.Get(L"Date"), DayNumberText(DayNumberFromYear(1999)));
}

TEST(CAPETagHolderAppendTagReport, NamesTheKindOfTag) {
    const std::string item = Item("Title", "T");
    const std::string apeTag = APETag({item});
    // An ID3v1 tag behind the APE tag makes the report say Corrupt, yet the title still comes from
    // the APE tag. The version is shown in hundredths, 1000 as 1.00, with the locale's separator.
    const std::pair<std::string, VTString> cases[] = {
        {"", L"Tag: None\r\n"},
        {ID3v1Tag({.title = "T"}), L"Tag: ID3v1.1\r\n   Title: T\r\n"},
        {apeTag, Format(L"Tag: APE Tag 2%c00 (%d bytes)\r\n   Title: T\r\n", GetDecimalSeparator(), apeTag.size())},
        {APETag({item}, {.version = 1000}),
         Format(L"Tag: APE Tag 1%c00 (%d bytes)\r\n   Title: T\r\n", GetDecimalSeparator(), apeTag.size())},
        {apeTag + ID3v1Tag({.title = "Other"}), L"Tag: Corrupt\r\n   Title: T\r\n"},
    };
    for (const auto& [tail, report] : cases) {
        TaggedFile file(tail);
        VTString text(L"Wavpack\n");
        file.holder.AppendTagReport(text);
        // The report is added behind the text that is already there, which must survive.
        EXPECT_EQ(text, L"Wavpack\n" + report);
    }
}

TEST(CAPETagHolderAppendTagReport, ListsEachItemOrItsSize) {
    // 256 characters are the longest value still listed in full; at 257 the size takes its place.
    const std::string listed(256, 'a');
    TaggedFile file(APETag({
        Item("Artist", "A\0B"s),
        Item("Notes", listed),
        Item("Lyrics", std::string(257, 'b')),
        Item("Picture", "\x01"s, kBinaryItem),
        Item("ARTIST", "Repeated"),
        Item("Caf\xC3\xA9", "\xF0\x9F\x8E\xB5"),
    }));
    VTString text;
    file.holder.AppendTagReport(text);
    // Drops the first line, which names the kind of tag and its size, and keeps the lines of the
    // items.
    const VTString items = text.Mid(text.View().find(L"\r\n") + 2);
    EXPECT_EQ(items,
              L"   Artist: A; B\r\n"
              L"   Notes: " +
                  VTString::FromUTF8(listed) +
                  L"\r\n"
                  L"   Lyrics: <too large to display> (257 bytes)\r\n"
                  L"   Picture: <invalid data>\r\n"
                  L"   ARTIST: Repeated\r\n"
                  L"   Café: \U0001F3B5\r\n");
}

TEST(CAPETagHolderAppendTagReport, ListsEveryItemWithoutReadingTheLargeValues) {
    // Too large to be read with the tag, so that its value stays in the file.
    const std::string cover(100 << 10, 'c');
    TaggedFile file(APETag({Item("Title", "T"), Item("Cover Art (front)", cover, kBinaryItem), Item("Artist", "A")}));
    // Set only after the constructor has loaded the tag. From here a read delivers no bytes, so
    // the report has to manage with what was kept at opening, including the size of the
    // 102400-byte cover.
    file.reader.readAnswer = 0;
    VTString text;
    file.holder.AppendTagReport(text);
    EXPECT_EQ(text.Mid(text.View().find(L"\r\n") + 2),
              Format(L"   Title: T\r\n   Cover Art (front): <too large to display> (%d bytes)\r\n   Artist: A\r\n",
                     cover.size()));
}

}  // namespace
