/*
 * Recognises an ID3v1 tag by its signature and by texts without stray control characters, and
 * turns it into APE fields. Everything has a fixed place, so ParseID3v1AtEnd walks the table of
 * texts and then looks at the track and genre bytes. WithoutPadding must cut a text before
 * IsTextCharacter judges it, as zero bytes of padding would fail.
 */
#include "apetag/ID3v1.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "apetag/Text.h"

namespace APE {
namespace {

constexpr std::string_view kSignature = "TAG";

// Each text begins where the one before ends: 3 + 30 = 33, and so on up to 97 + 30 = 127, the
// genre byte.
constexpr struct {
    const char* key;
    size_t offset;
    size_t size;
} kTexts[] = {{"Title", 3, 30}, {"Artist", 33, 30}, {"Album", 63, 30}, {"Year", 93, 4}, {"Comment", 97, 30}};

/// Version 1.1 keeps the track number in the comment's last byte, behind a zero byte.
constexpr size_t kTrackOffset = 126;
// The byte here is an index into kGenres, so that table must keep its order: 17 is Rock.
constexpr size_t kGenreOffset = 127;

// clang-format off
constexpr const char* kGenres[] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal", "New Age",
    "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial", "Alternative", "Ska",
    "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion",
    "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "Alternative Rock",
    "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic",
    "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult",
    "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave", "Psychedelic",
    "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical",
    "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebop", "Latin",
    "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
    "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson",
    "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club",
    "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "A Cappella", "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror",
    "Indie", "Britpop", "Afro-Punk", "Polsk Punk", "Beat", "Christian Gangsta Rap", "Heavy Metal", "Black Metal",
    "Crossover", "Contemporary Christian", "Christian Rock", "Merengue", "Salsa", "Thrash Metal", "Anime", "JPop",
    "Synthpop", "Abstract", "Art Rock", "Baroque", "Bhangra", "Big Beat", "Breakbeat", "Chillout", "Downtempo", "Dub",
    "EBM", "Eclectic", "Electro", "Electroclash", "Emo", "Experimental", "Garage", "Global", "IDM", "Illbient",
    "Industro-Goth", "Jam Band", "Krautrock", "Leftfield", "Lounge", "Math Rock", "New Romantic", "Nu-Breakz",
    "Post-Punk", "Post-Rock", "Psytrance", "Shoegaze", "Space Rock", "Trop Rock", "World Music", "Neoclassical",
    "Audiobook", "Audio Theatre", "Neue Deutsche Welle", "Podcast", "Indie Rock", "G-Funk", "Dubstep", "Garage Rock",
    "Psybient",
};
// clang-format on

/// Writers pad with zero bytes or with blanks.
std::string_view WithoutPadding(std::string_view text) {
    // Without a zero byte, find gives npos and the text keeps its full size. This cut comes first,
    // so that blanks ahead of the zero byte go too. It also ends a version 1.1 comment before its
    // track number.
    text = text.substr(0, text.find('\0'));
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

// The cast makes Latin-1 letters above 0x7F count as text where char is signed.
bool IsTextCharacter(char c) {
    return static_cast<uint8_t>(c) >= ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::vector<TagField>> ParseID3v1AtEnd(std::string_view bytes) {
    if (bytes.size() < kID3v1Size) return std::nullopt;
    bytes.remove_prefix(bytes.size() - kID3v1Size);
    if (!bytes.starts_with(kSignature)) return std::nullopt;

    std::vector<TagField> fields;
    for (const auto& [key, offset, size] : kTexts) {
        const std::string_view text = WithoutPadding(bytes.substr(offset, size));
        // One bad text refuses the whole tag, and its bytes then count as audio.
        if (!std::ranges::all_of(text, IsTextCharacter)) return std::nullopt;
        if (!text.empty()) fields.emplace_back(key, Latin1ToUtf8(text), TagField::kText);
    }
    const auto track = static_cast<uint8_t>(bytes[kTrackOffset]);
    // Any other byte at 125 belongs to a comment that runs on to the end, so there is no track.
    // With 0 at 125 and 7 at 126, Track becomes 7.
    if (bytes[kTrackOffset - 1] == '\0' && track != 0) {
        fields.emplace_back("Track", std::to_string(track), TagField::kText);
    }
    const auto genre = static_cast<uint8_t>(bytes[kGenreOffset]);
    // A number beyond the table, such as 255, gives no field.
    if (genre < std::size(kGenres)) fields.emplace_back("Genre", kGenres[genre], TagField::kText);
    // This may be empty: a tag with nothing filled in is still found, and a save replaces it.
    return fields;
}

}  // namespace APE
