/*
 * Checks how the host's field names become tag keys and which fields hold lists. The two lookups
 * treat letter case differently: MapFieldName needs an exact match, while IsListField ignores
 * case. Both are also given an empty name and a null pointer.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "plugin/tags/CAPETagHolder.h"
#include "plugin/tags/FieldNames.h"
#include "tests/support/StringPrinter.h"

namespace {

TEST(MapFieldName, MapsTheHostsNamesExactlyAndLeavesOthersAsTheyAre) {
    // Only three of these names change: Name, Track # and Disc # become Title, Track and Disc. The
    // others are listed because a known name must never get the legacy prefix, even when it maps
    // to itself.
    const std::pair<const wchar_t*, const wchar_t*> mapped[] = {
        {L"Name", L"Title"},
        {L"Artist", L"Artist"},
        {L"Album", L"Album"},
        {L"Comment", L"Comment"},
        {L"Genre", L"Genre"},
        {L"Year", L"Year"},
        {L"Track #", L"Track"},
        {L"Notes", L"Notes"},
        {L"Lyrics", L"Lyrics"},
        {L"Tool Name", L"Tool Name"},
        {L"Tool Version", L"Tool Version"},
        {L"Peak Level", L"Peak Level"},
        {L"Keywords", L"Keywords"},
        {L"Rating", L"Rating"},
        {L"Publisher", L"Publisher"},
        {L"BPM", L"BPM"},
        {L"Disc #", L"Disc"},
        {L"Album Artist", L"Album Artist"},
        {L"Composer", L"Composer"},
        {L"Conductor", L"Conductor"},
        {L"Orchestra", L"Orchestra"},
    };
    for (auto [field, key] : mapped) {
        EXPECT_EQ(CAPETagHolder::MapFieldName(field, /*legacyPrefix=*/false), key);
        EXPECT_EQ(CAPETagHolder::MapFieldName(field, /*legacyPrefix=*/true), key);
    }

    // "name" differs from a known name only in case, and "Track" is a key but not one of the
    // host's names, so both count as unknown. With the prefix, a null name gives the same key as
    // an empty one.
    const std::pair<const wchar_t*, const wchar_t*> unmapped[] = {
        {L"name", L"Tessaly: name"}, {L"Track", L"Tessaly: Track"}, {L"Mood", L"Tessaly: Mood"},
        {L"", L"Tessaly: "},         {nullptr, L"Tessaly: "},
    };
    for (auto [field, legacyKey] : unmapped) {
        EXPECT_EQ(CAPETagHolder::MapFieldName(field, /*legacyPrefix=*/false), field);
        EXPECT_EQ(CAPETagHolder::MapFieldName(field, /*legacyPrefix=*/true), legacyKey);
    }
}

TEST(IsListField, KnowsTheListsInAnyLetterCase) {
    for (const wchar_t* list :
         {L"Artist",   L"Genre",    L"Keywords", L"People",          L"Places",   L"Events",      L"Country",
          L"Producer", L"Language", L"Composer", L"Conductor",       L"Soloists", L"Director",    L"Screenwriter",
          L"Actors",   L"Studios",  L"Credits",  L"Cinematographer", L"Editor",   L"Distributor", L"Prequel",
          L"Sequel",   L"Music By", L"Author",   L"ARTIST",          L"music by"}) {
        EXPECT_TRUE(IsListField(list)) << list;
    }
    // The whole name has to match: "Album Artist" is no list although "Artist" is one. The element
    // type is written out because it cannot be deduced from a list that mixes strings and nullptr.
    for (const wchar_t* single : std::initializer_list<const wchar_t*>{L"Name", L"Album Artist", L"Orchestra",
                                                                       L"Artists", L"MusicBy", L"", nullptr}) {
        // A null pointer must not be streamed as a string, so the message replaces it with a text.
        EXPECT_FALSE(IsListField(single)) << (single ? single : L"(null)");
    }
}

}  // namespace
