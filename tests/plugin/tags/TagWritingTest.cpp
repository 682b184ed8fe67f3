/*
 * Checks what SetField does to the items of a loaded tag, in memory only, as nothing is saved. A
 * test opens a tag, sets fields and compares Items(), so the order of the items, the case of their
 * keys, their raw bytes and their binary mark all count. The first SetField on a holder also
 * clears items left by older versions, whichever field it sets, so a starting tag with such keys
 * loses them. The answer of SetField and IsModified are checked apart from the items, since a
 * write can be refused and still change something.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "apetag/Text.h"
#include "foundation/system/VTDateTime.h"
#include "tests/apetag/TagBytes.h"
#include "tests/plugin/tags/TaggedFile.h"
#include "tests/support/StringPrinter.h"

namespace {

using namespace std::string_literals;

// The decimals matter here: the half day in newYear + 0.5 decides whether a date is kept.
std::wstring DayNumberText(double dayNumber) {
    VTString text;
    text.SetDouble(dayNumber, VTString::kAllDecimals, /*fixed=*/false);
    return std::wstring(text.View());
}

TEST(CAPETagHolderSetField, WritesUnderTheMappedKeysAndSplitsOnlyLists) {
    // Artist and genre are split at the semicolons, and the space after one is dropped; Name keeps
    // its semicolon. "genre" is split in lower case too, and the item keeps that spelling. The
    // ReplayGain volume is written under two keys, while "Replay Gain" is accepted but not stored.
    // An empty and a null value both leave no item.
    const std::tuple<const wchar_t*, const wchar_t*, std::string> cases[] = {
        {L"Name", L"a;b", "Title=a;b|"},
        {L"Artist", L"a; b;c", "Artist=a\0b\0c|"s},
        {L"genre", L"a;b", "genre=a\0b|"s},
        {L"Disc #", L"1/2", "Disc=1/2|"},
        {L"Mood", L"calm", "Mood=calm|"},
        {L"Peak Level", L"0.9", "replaygain_track_peak=0.9|"},
        {L"Volume Level (ReplayGain)", L"-3 dB", "replaygain_track_gain=-3 dB|Volume Level (ReplayGain)=-3 dB|"},
        {L"Replay Gain", L"-3 dB", ""},
        {L"Album Artist", L"V", "Album Artist=V|"},
        {L"Name", L"", ""},
        {L"Name", nullptr, ""},
    };
    for (const auto& [name, value, items] : cases) {
        TaggedFile file("");
        EXPECT_TRUE(file.Set(name, value)) << name;
        EXPECT_EQ(file.Items(), items) << name;
        // Set even by a write that leaves the tag without items.
        EXPECT_TRUE(file.holder.IsModified());
    }
}

TEST(CAPETagHolderSetField, KeepsOtherProgramsKeysInStep) {
    TaggedFile file(APETag({Item("ALBUMARTIST", "old"), Item("Peak Level", "1")}));
    EXPECT_TRUE(file.Set(L"Album Artist", L"new"));
    EXPECT_TRUE(file.Set(L"Peak Level", L"0.5"));
    // The ALBUMARTIST item is updated because it already exists, and the main key is added behind
    // it. The old "Peak Level" item is not touched, and since reading prefers it, the field still
    // answers 1.
    EXPECT_EQ(file.Items(), "ALBUMARTIST=new|Peak Level=1|Album Artist=new|replaygain_track_peak=0.5|");
    EXPECT_EQ(file.Get(L"Peak Level"), L"1");
}

TEST(CAPETagHolderSetField, SharesTheTrackItemBetweenNumberAndTotal) {
    // Setting one half keeps the other. A total without a number gets "?" in its place, and an
    // emptied number leaves "/12", but an empty total changes nothing. A new number replaces only
    // what is before the first slash, so "3/12/20" becomes "4/12/20". The list 3 and 4 is
    // flattened into the text "3; 4".
    const std::tuple<std::optional<std::string>, const wchar_t*, const wchar_t*, std::string> cases[] = {
        {"3/12", L"Track #", L"5", "Track=5/12|"},
        {std::nullopt, L"Total Tracks", L"10", "Track=?/10|"},
        {"/12", L"Total Tracks", L"10", "Track=?/10|"},
        {"3", L"Total Tracks", L"10", "Track=3/10|"},
        {"3/12", L"Total Tracks", L"", "Track=3/12|"},
        {"3/12", L"Track #", L"", "Track=/12|"},
        {"3", L"Track #", L"", ""},
        {std::nullopt, L"Track #", L"7", "Track=7|"},
        {"3/12/20", L"Track #", L"4", "Track=4/12/20|"},
        {"3\0004/12"s, L"Total Tracks", L"9", "Track=3; 4/9|"},
        {std::string(300, '7') + "/12", L"Total Tracks", L"20", "Track=" + std::string(300, '7') + "/20|"},
    };
    for (const auto& [track, name, value, items] : cases) {
        TaggedFile file(track ? APETag({Item("Track", *track)}) : "");
        SCOPED_TRACE(track.value_or("(none)"));
        EXPECT_TRUE(file.Set(name, value)) << name;
        EXPECT_EQ(file.Items(), items);
    }
}

TEST(CAPETagHolderSetField, RemovesADateThatIsAYearOnly) {
    const double newYear = DayNumberFromYear(2004);
    // Only the exact day number of a year removes the item; a day or half a day later is a real
    // date and stays. The text "2004" is stored, so a year written out is not taken for one.
    const std::pair<std::wstring, bool> cases[] = {
        {DayNumberText(newYear), true},
        {DayNumberText(newYear + 1), false},
        {DayNumberText(newYear + 0.5), false},
        {L"2004", false},
        {L"", true},
    };
    for (const auto& [value, removed] : cases) {
        TaggedFile file(APETag({Item("Date", "old")}));
        EXPECT_TRUE(file.Set(L"Date", value.c_str())) << value;
        EXPECT_EQ(file.Items(), removed ? "" : "Date=" + APE::WideToUtf8(value) + "|") << value;
    }
}

TEST(CAPETagHolderSetField, PacksTheWaveformAsABinaryItem) {
    TaggedFile file(APETag({Item("waveform", "0.5")}));
    EXPECT_TRUE(file.Set(L"Waveform", L"0.5;-0.25"));
    // The item keeps its lower-case key but turns from text to binary. 0.5 times 65536 is 0x8000,
    // stored as 00 80, and -0.25 is -16384, stored as 00 C0.
    EXPECT_EQ(file.Items(), "#waveform=\x00\x80\x00\xC0|"s);
    EXPECT_TRUE(file.Set(L"Waveform", L""));
    EXPECT_EQ(file.Items(), "");
}

TEST(CAPETagHolderSetField, FirstClearsTheItemsThatOlderVersionsLeft) {
    // The old keys match in any case, and read-only or binary items are cleared as well.
    // "Tessaly:Kept" stays because it has no space after the colon.
    TaggedFile file(APETag({
        Item("Tessaly Metadata", "1"),
        Item("Title", "kept"),
        Item("Tesasly Metadata", "1"),
        Item("DISC #", "1"),
        Item("Volume Level (R128 - Album)", "1"),
        Item("Replay Gain (radio)", "1"),
        Item("Total Tracks", "1"),
        Item("Tessaly: Mood", "1"),
        Item("TESSALY: Place", "1", kReadOnlyItem),
        Item("tessaly: Time", "1", kBinaryItem),
        Item("Tessaly:Kept", "1"),
        Item("Track Transition Duration", "-1"),
    }));
    // Opening the file clears nothing; the first write does, even one to a field that stores
    // nothing itself.
    EXPECT_FALSE(file.holder.IsModified());
    EXPECT_TRUE(file.Set(L"Replay Gain", L"ignored"));
    EXPECT_TRUE(file.holder.IsModified());
    EXPECT_EQ(file.Items(), "Title=kept|Tessaly:Kept=1|");

    // The clearing happens once per holder, so an item written under an old key afterwards
    // survives the next write.
    EXPECT_TRUE(file.Set(L"Tessaly: Mood", L"new"));
    EXPECT_TRUE(file.Set(L"Comment", L"c"));
    EXPECT_EQ(file.Items(), "Title=kept|Tessaly:Kept=1|Tessaly: Mood=new|Comment=c|");

    // A new holder, so that the clearing runs again. The duration goes only when its value is
    // exactly -1; "-10" stays.
    TaggedFile other(APETag({Item("Track Transition Duration", "-10"), Item("Disc #", "1", kReadOnlyItem)}));
    EXPECT_TRUE(other.Set(L"Comment", L"c"));
    EXPECT_EQ(other.Items(), "Track Transition Duration=-10|Comment=c|");
}

TEST(CAPETagHolderSetField, AnswersFalseWhenTheTagRefusesTheWrite) {
    const std::string locked = APETag({
        Item("Title", "T", kReadOnlyItem),
        Item("Track", "3/12", kReadOnlyItem),
        Item("Waveform", "\x00\x40"s, kReadOnlyItem | kBinaryItem),
        Item("replaygain_track_gain", "1", kReadOnlyItem),
        Item("ALBUMARTIST", "A", kReadOnlyItem),
    });
    // What each write adds, though it answers false.
    const std::tuple<const wchar_t*, const wchar_t*, std::string> refused[] = {
        {L"Name", L"x", ""},
        {L"Name", L"", ""},
        {L"Track #", L"5", ""},
        {L"Total Tracks", L"20", ""},
        {L"Waveform", L"0.25", ""},
        {L"Volume Level (ReplayGain)", L"2", "Volume Level (ReplayGain)=2|"},
        {L"Album Artist", L"B", "Album Artist=B|"},
        {L"X", L"one letter", ""},
        {L"ID3", L"another format", ""},
        {L"Tab\tKey", L"not printable", ""},
        {nullptr, L"no name", ""},
    };
    // A field kept under two keys can be refused for one and written for the other: the read-only
    // gain stays while "Volume Level (ReplayGain)" is added, and the answer is false. Names that
    // cannot be item keys, such as a single letter or "ID3", are refused without any change.
    for (const auto& [name, value, added] : refused) {
        TaggedFile file(locked);
        const std::string before = file.Items();
        EXPECT_FALSE(file.Set(name, value)) << (name ? name : L"(null)");
        // The flag tells that a write was tried, not that the items changed.
        EXPECT_TRUE(file.holder.IsModified());
        EXPECT_EQ(file.Items(), before + added);
    }

    // Clearing a field that has no item succeeds, even in a tag whose items are read-only.
    TaggedFile file(locked);
    EXPECT_TRUE(file.Set(L"Comment", L""));
    EXPECT_TRUE(file.Set(L"Date", L""));
    EXPECT_TRUE(file.Set(L"Peak Level", L""));
}

}  // namespace
