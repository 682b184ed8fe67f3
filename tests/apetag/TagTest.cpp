/*
 * Exercises reading, editing and saving of tags on files in memory. A typical test builds a file
 * from `TagBytes.h`, opens a tag on it, sets or removes fields, saves, and compares the whole file
 * with bytes built afresh. That also catches changes to the audio or to items nobody touched.
 * Where a save has to be refused, the file is usually compared with what it was before.
 */
#include <gtest/gtest.h>

#include <climits>

#include "apetag/Tag.h"
#include "tests/apetag/MemoryFile.h"
#include "tests/apetag/TagBytes.h"

namespace {

using namespace std::string_literals;
using APE::Result;

const std::string kAudio(300, '\xA5');

/// "key=text|" for each item.
std::wstring Listing(const APE::Tag& tag) {
    std::wstring listing;
    // The index past the last item gives null, which ends the loop.
    for (int i = 0; const APE::TagField* field = tag.GetTagField(i); ++i) {
        // A binary item has no text, so it shows as "<binary>".
        listing += field->GetFieldName() + L"=" + field->GetText(L";").value_or(L"<binary>") + L"|";
    }
    return listing;
}

TEST(Tag, FindsEachKindOfTagAndSavesItAsVersion2000) {
    const std::string title = Item("Title", "Caf\xC3\xA9");
    const std::string id3v1 = ID3v1Tag({.title = "Caf\xE9   "});
    // The same title in each form: é is C3 A9 in version 2000 but the single byte E9 in version
    // 1000 and ID3v1. The trailing zero and the trailing spaces must go. With both tags the APE
    // title wins, and an APE tag without items leaves the title to ID3v1.
    const struct {
        const char* name;
        std::string tail;
        int version;
        bool hasID3v1;
    } cases[] = {
        {"with header", APETag({title}), 2000, false},
        {"footer only", APETag({title}, {.header = false}), 2000, false},
        {"version 1000", APETag({Item("Title", "Caf\xE9\0"s)}, {.version = 1000, .header = false}), 1000, false},
        {"version 1000 with header", APETag({Item("Title", "Caf\xE9")}, {.version = 1000}), 1000, false},
        {"ID3v1", id3v1, 0, true},
        {"both", APETag({title}) + ID3v1Tag({.title = "Loses"}), 2000, true},
        {"no items", APETag({}, {.header = false}) + id3v1, 2000, true},
    };
    for (const auto& [name, tail, version, hasID3v1] : cases) {
        SCOPED_TRACE(name);
        MemoryFile file(kAudio + tail);
        file.position = 17;
        // Reads return at most 50 bytes, so anything longer, such as the 128 bytes of ID3v1, has
        // to be gathered from several.
        file.largestRead = 50;
        APE::Tag tag(file);
        EXPECT_EQ(Listing(tag), L"Title=Café|");
        EXPECT_EQ(tag.GetAPETagVersion(), version);
        EXPECT_EQ(tag.GetHasID3Tag(), hasID3v1);
        // Both tags count: for "both" that is 83 + 128 = 211 bytes.
        EXPECT_EQ(tag.GetTagBytes(), std::ssize(tail));

        EXPECT_EQ(tag.Save(), Result::Success);
        // Whatever was found, one version 2000 tag with a header replaces all of it, ID3v1
        // included.
        EXPECT_EQ(file.bytes, kAudio + APETag({title}));
        // The caller's position survives opening and saving.
        EXPECT_EQ(file.position, 17);
        EXPECT_TRUE(tag.GetHasAPETag() && !tag.GetHasID3Tag());
    }
}

TEST(Tag, TakesFromID3v1WhatTheItemsLeaveOpen) {
    MemoryFile file(APETag({Item("ARTIST", "Wins")}) + ID3v1Tag({"T", "A", "L", "1999", "C", 200, 17}));
    // "ARTIST" keeps the artist of ID3v1 out although the case differs. Track 200 shows that the
    // byte is read as unsigned.
    EXPECT_EQ(Listing(APE::Tag(file)), L"ARTIST=Wins|Title=T|Album=L|Year=1999|Comment=C|Track=200|Genre=Rock|");
    // With detection off the ID3v1 bytes are just the end of the file, so the APE tag before them
    // is not found either.
    EXPECT_EQ(Listing(APE::Tag(file, APE::DetectID3v1::No)), L"");

    // The comment fills all 30 bytes, so its last character must not be taken for a track number.
    // Fields left empty yield no items.
    file.bytes = ID3v1Tag({.comment = std::string(30, 'c'), .genre = 191});
    EXPECT_EQ(Listing(APE::Tag(file)), L"Comment=" + std::wstring(30, 'c') + L"|Genre=Psybient|");
}

TEST(Tag, IsNotFooledByTheID3v1SignatureInAudioOrInAnItem) {
    std::string audio = kAudio + "TAG";
    for (int i = 0; i < 125; ++i) audio += static_cast<char>(i * 37 + 11);
    // The value has 96 bytes, and with the footer of 32 its "TAG" lies exactly 128 before the end,
    // where an ID3v1 tag would start.
    const std::string item = Item("Notes", "TAG" + std::string(93, 'x'));

    for (const std::string& items : {""s, item}) {
        MemoryFile file(items.empty() ? audio : audio + APETag({items}));
        // Makes sure that the decoy really sits where the signature is looked for.
        ASSERT_EQ(file.bytes.substr(file.bytes.size() - 128, 3), "TAG");
        APE::Tag tag(file);
        EXPECT_FALSE(tag.GetHasID3Tag());
        tag.SetFieldString(L"Notes", L"n");
        EXPECT_EQ(tag.Save(), Result::Success);
        EXPECT_EQ(file.bytes, audio + APETag({Item("Notes", "n")}));
    }
}

TEST(Tag, KeepsOrderAndLeavesOtherItemsByteForByte) {
    // The file before and after shares this middle part: keys that are too short, too long, empty
    // or not UTF-8, unusual flags, an empty value and a repeated key. None of it may be altered,
    // dropped or reordered.
    const auto tagAround = [](const std::string& first, const std::vector<std::string>& last) {
        std::vector<std::string> items = {first,
                                          Item("k", "short key"),
                                          Item("Cl\xC3\xA9\xFF", "\xFF\xFE", 0xABCD0004),
                                          Item("Empty", ""),
                                          Item("TAG", "\0\0"s, 7),
                                          Item(std::string(300, 'k'), "long key"),
                                          Item("", "no key"),
                                          Item("Twice", "1"),
                                          Item("Twice", "2")};
        items.insert(items.end(), last.begin(), last.end());
        return APETag(items);
    };
    // "TITLE" keeps its place and spelling but loses its binary flag, and the later "title"
    // disappears as a duplicate of the field being set.
    MemoryFile file(kAudio + tagAround(Item("TITLE", "x", kBinaryItem), {Item("Album", "x"), Item("title", "again")}));
    APE::Tag tag(file);
    // Set before the title, yet a new field goes to the end.
    EXPECT_EQ(tag.SetFieldString(L"Genre", L"last"), Result::Success);
    EXPECT_EQ(tag.SetFieldString(L"Title", L"first"), Result::Success);
    // An empty value removes the item, and for a key that is absent it succeeds without adding
    // one.
    EXPECT_EQ(tag.SetFieldString(L"album", L""), Result::Success);
    EXPECT_EQ(tag.SetFieldString(L"Absent", L""), Result::Success);
    ASSERT_EQ(tag.Save(), Result::Success);
    EXPECT_EQ(file.bytes, kAudio + tagAround(Item("TITLE", "first"), {Item("Genre", "last")}));
}

TEST(Tag, SplitsAndJoinsListsAndEncodesUtf8) {
    // Each delimiter becomes a zero byte and swallows one space after it, so "  d" keeps a space,
    // and the delimiter at the end leaves an empty last part. An empty delimiter splits nothing.
    // Half a surrogate pair is stored as EF BF BD, the replacement character.
    const struct {
        const wchar_t* written;
        const wchar_t* delimiter;
        std::string stored;
        const wchar_t* read;
    } cases[] = {
        {L"a; b;c;  d;", L";", "a\0b\0c\0 d\0"s, L"a, b, c,  d, "},
        {L"a; b", L"", "a; b", L"a; b"},
        {L"é€\U0001F3B5", L"", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5", L"é€\U0001F3B5"},
        {L"\xD83Cx\xDFB5", L"", "\xEF\xBF\xBDx\xEF\xBF\xBD", L"\uFFFDx\uFFFD"},
    };
    MemoryFile file("");
    APE::Tag tag(file);
    for (const auto& [written, delimiter, stored, read] : cases) {
        ASSERT_EQ(tag.SetFieldString(L"Artist", written, delimiter), Result::Success);
        EXPECT_EQ(tag.GetTagField(L"artist")->GetFieldValue(), stored);
        EXPECT_EQ(tag.GetTagField(L"artist")->GetText(L", "), read);
    }

    // Between the bars stand a stray continuation byte, an overlong form, an encoded surrogate, a
    // code point beyond U+10FFFF, a byte that UTF-8 never uses and a sequence cut short. Each
    // gives one replacement character, however many bytes it has.
    tag.SetFieldBinary(L"Artist", "\x80|\xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xFF|\xE2\x82", APE::TagField::kText);
    EXPECT_EQ(tag.GetTagField(0)->GetText(L""), L"\uFFFD|\uFFFD|\uFFFD|\uFFFD|\uFFFD|\uFFFD");
}

TEST(Tag, GetFieldStringReportsTheSizeNeeded) {
    MemoryFile file(APETag({Item("Artist", "a\0b"s), Item("Cover", "abc", kBinaryItem)}));
    const APE::Tag tag(file);
    // "a; b" needs 4 characters and a terminator, so 5 is reported even when only 4 fit. A binary
    // or absent item reports 0.
    const struct {
        const wchar_t* key;
        int capacity, needed;
        std::wstring text;
    } cases[] = {{L"Artist", 5, 5, L"a; b"}, {L"Artist", 4, 5, L""}, {L"Cover", 5, 0, L""}, {L"Absent", 5, 0, L""}};
    for (const auto& [key, capacity, needed, text] : cases) {
        // The filler shows whether a failed call still terminates the buffer: the text has to read
        // as empty afterwards.
        std::vector<wchar_t> buffer(capacity, L'?');
        int size = capacity;
        EXPECT_EQ(tag.GetFieldString(key, buffer.data(), size, L"; "), APE::SuccessIf(!text.empty())) << key;
        EXPECT_EQ(size, needed);
        EXPECT_EQ(buffer.data(), text);
    }
}

TEST(Tag, ReadsNumbers) {
    MemoryFile file(APETag({Item("aa", " -1x"), Item("bb", "x"), Item("cc", std::string(100, '9'))}));
    const APE::Tag tag(file);
    // Spaces before the number are skipped and letters after it end it. Text without digits gives
    // 0, too many digits stop at INT_MAX, and only an absent field gives the default of 7.
    const std::pair<const wchar_t*, int> cases[] = {{L"aa", -1}, {L"bb", 0}, {L"cc", INT_MAX}, {L"dd", 7}};
    for (auto [key, number] : cases) EXPECT_EQ(tag.GetFieldInt(key, 7), number) << key;
}

TEST(Tag, RefusesReadOnlyItemsAndForbiddenKeys) {
    MemoryFile file(APETag({Item("Locked", "v", kReadOnlyItem), Item("k", "v")}));
    APE::Tag tag(file);
    // After the read-only item come keys that are too short, too long, outside printable ASCII, or
    // reserved whatever their case.
    for (const std::wstring& key : {L"locked"s, L""s, L"x"s, std::wstring(256, 'x'), L"Clé"s, L"a\tb"s, L"a\x7F"s,
                                    L"ID3"s, L"tag"s, L"OggS"s, L"MP+"s}) {
        EXPECT_EQ(tag.SetFieldString(key, L"new"), Result::Failure) << key;
    }
    // Setting an empty value would remove the item, which is refused for a read-only one too.
    EXPECT_EQ(tag.SetFieldString(L"Locked", L""), Result::Failure);
    EXPECT_EQ(Listing(tag), L"Locked=v|k=v|");

    // The accepted side of the same limits: " ~" holds the first and last printable characters,
    // 255 is the longest key, and "TAGS" merely begins with a reserved word. "k" is too short for
    // a new key, but its item exists already.
    for (const std::wstring& key : {L"k"s, L" ~"s, std::wstring(255, 'x'), L"TAGS"s}) {
        EXPECT_EQ(tag.SetFieldString(key, L"new"), Result::Success) << key;
    }
}

TEST(Tag, LeavesNoTagWhenNoItemIsLeft) {
    MemoryFile file(kAudio + APETag({Item("Locked", "v", kReadOnlyItem)}) + ID3v1Tag({.title = "T"}));
    APE::Tag tag(file);
    EXPECT_EQ(tag.RemoveField(L"title"), Result::Success);
    EXPECT_EQ(tag.RemoveField(L"title"), Result::Failure);
    // By index even the read-only item can be removed; a further call finds nothing and fails.
    EXPECT_EQ(tag.RemoveField(0), Result::Success);
    EXPECT_EQ(tag.RemoveField(0), Result::Failure);
    EXPECT_EQ(tag.Save(), Result::Success);
    // With no items left both tags are cut off, and no empty tag is written.
    EXPECT_EQ(file.bytes, kAudio);

    // The same object has to go on working after it has removed its tag.
    tag.SetFieldString(L"Title", L"again");
    EXPECT_EQ(tag.Save(), Result::Success);
    EXPECT_EQ(file.bytes, kAudio + APETag({Item("Title", "again")}));
}

TEST(Tag, OverwritesADamagedTagOnlyWhenItsStartIsSure) {
    const std::string good = Item("Title", "T");
    // Claims a value of 0xFFFFFFFF bytes, far more than the tag holds.
    const std::string broken = Number(0xFFFFFFFF) + Number(0) + "Album\0x"s;
    // The true size, 15 + 32 = 47, from which the cases below are set wrong.
    const uint32_t size = good.size() + 32;
    // `readable` tells whether the title is found, `saves` whether the tag may be replaced. A
    // broken item gives way behind a header, which confirms where the tag starts; without one the
    // save is refused. The nine zero bytes of the silence case have the form of an item with an
    // empty key and value.
    const struct {
        const char* name;
        std::string tail;
        bool readable, saves;
    } cases[] = {
        {"huge count", APETag({good}, {.header = false, .count = 0xFFFFFFFF}), true, true},
        {"no count", APETag({good}, {.count = 0}), true, true},
        {"header promised but missing", APETag({good}).substr(32), true, true},
        {"broken item behind a header", APETag({good, broken}), true, true},
        {"broken item", APETag({good, broken}, {.header = false}), true, false},
        {"key without end", APETag({good, Number(0) + Number(0) + "Album"}, {.header = false}), true, false},
        {"size reaches into the audio", APETag({good}, {.size = size + 100}), false, false},
        {"size reaches into silence", std::string(9, 0) + APETag({good}, {.header = false, .size = size + 9}), false,
         false},
        {"size beyond the file", APETag({good}, {.size = 100000}), false, false},
        {"huge size", APETag({good}, {.size = 0xFFFFFFFF}), false, false},
        {"size below a footer's", APETag({good}, {.size = 31}), false, false},
        {"unknown version", APETag({good}, {.version = 3000}), false, false},
        {"cut behind the header", APETag({good}).substr(0, 32), false, false},
    };
    for (const auto& [name, tail, readable, saves] : cases) {
        SCOPED_TRACE(name);
        MemoryFile file(kAudio + tail);
        APE::Tag tag(file);
        EXPECT_EQ(Listing(tag), readable ? L"Title=T|" : L"");
        tag.SetFieldString(L"Year", L"2004");
        EXPECT_EQ(tag.Save(), APE::SuccessIf(saves));
        // A replaced tag holds just the sound item and the new one. Otherwise the damaged bytes
        // stay untouched.
        EXPECT_EQ(file.bytes, kAudio + (saves ? APETag({good, Item("Year", "2004")}) : tail));
    }
}

TEST(Tag, ReadsALargeValueWhenItIsNeededAndKeepsItWhenItIsNot) {
    // Both too large to be read on the way, and the first reaching beyond what is read at first.
    std::string cover(300 << 10, '\0');
    // Bare multiples of 7 would repeat every 256 bytes; the second term breaks that rhythm, so
    // that a block copied from the wrong place shows.
    for (size_t i = 0; i < cover.size(); ++i) cover[i] = static_cast<char>(i * 7 + i / 251);
    const std::string lyrics(100 << 10, '\xE9');
    const auto tail = [&](const std::string& title, uint32_t version = 2000) {
        return APETag({Item("Cover Art (Front)", cover, kBinaryItem), Item("Title", title), Item("Lyrics", lyrics)},
                      {.version = version});
    };

    MemoryFile file(kAudio + tail("Old"));
    APE::Tag tag(file);
    // One armed fault serves two checks: the title must come without a read, which leaves the
    // fault to strike when the cover is asked for.
    file.readFailsAfter = 0;
    EXPECT_EQ(tag.GetTagField(L"Title")->GetFieldValue(), "Old");
    EXPECT_EQ(tag.GetTagField(L"Cover Art (Front)"), nullptr);
    EXPECT_EQ(tag.SetFieldString(L"Title", L"New"), Result::Success);
    // Armed again, as the cover used the fault up. The save needs to read, and has to fail without
    // changing the file.
    file.readFailsAfter = 0;
    EXPECT_EQ(tag.Save(), Result::Failure);
    EXPECT_EQ(file.bytes, kAudio + tail("Old"));

    // Stops from before the first byte to just past the cover's length. Each fault strikes once,
    // so the writes that restore the file succeed.
    for (const int64_t count : {0, 1, 200 << 10, (300 << 10) + 100}) {
        SCOPED_TRACE(count);
        file.writeFailsOnceAfter = count;
        EXPECT_EQ(tag.Save(), Result::Failure);
        EXPECT_EQ(file.bytes, kAudio + tail("Old"));
    }
    file.writeFailsOnceAfter = MemoryFile::kNever;
    ASSERT_EQ(tag.Save(), Result::Success);
    EXPECT_EQ(file.bytes, kAudio + tail("New"));
    // The failed attempt above is not remembered: the cover can now be read, from the saved file.
    EXPECT_EQ(tag.GetTagField(L"Cover Art (Front)")->GetFieldValue(), cover);

    MemoryFile older(kAudio + tail("Old", 1000));
    APE::Tag olderTag(older);
    // In version 1000 each byte E9 is one é, whereas as UTF-8 the same bytes would be malformed.
    EXPECT_EQ(olderTag.GetTagField(L"Lyrics")->GetText(L";"), std::wstring(lyrics.size(), L'\xE9'));
    EXPECT_EQ(olderTag.GetTagField(L"Cover Art (Front)")->GetFieldValue(), cover);
}

TEST(Tag, HandlesAMillionItemsAndRefusesToLoseAnyBeyond) {
    // 1,048,576 items, the most that a tag may have and still be saved.
    constexpr int kLimit = 1 << 20;
    std::vector<std::string> items(kLimit, Item("aa", "v"));
    items.back() = Item("Kept", "v");
    MemoryFile file(APETag(items));
    APE::Tag tag(file);
    tag.SetFieldString(L"More", L"v");
    // "More" is one item over the limit. Removing "aa" then drops all the items of that name at
    // once.
    EXPECT_EQ(tag.Save(), Result::Failure);
    tag.RemoveField(L"aa");
    EXPECT_EQ(Listing(tag), L"Kept=v|More=v|");

    // Now the file itself holds one item too many. Even with every "aa" removed the save is
    // refused, because it would lose the item that was not read.
    items.push_back(Item("Unread", "v"));
    file.bytes = APETag(items);
    APE::Tag overfull(file);
    overfull.RemoveField(L"aa");
    EXPECT_EQ(overfull.Save(), Result::Failure);
}

}  // namespace
