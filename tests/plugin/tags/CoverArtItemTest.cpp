/*
 * Checks the three pure functions behind cover art items: splitting a stored value into name and
 * picture, deriving a usable file extension from the name, and building a value from an extension
 * and picture bytes. Values contain zero bytes, so the literals need the s suffix; without it they
 * would end at the first zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plugin/tags/CoverArtItem.h"
#include "tests/support/StringPrinter.h"

namespace {

using namespace std::string_literals;

TEST(SplitCoverArt, NeedsANameAZeroByteAndAPicture) {
    // The first zero byte separates the parts, and later ones belong to the picture. "c.jpg", two
    // zeros and "image" with a closing zero therefore gives a picture that starts and ends with a
    // zero.
    const std::pair<std::string, std::optional<std::pair<std::string, std::string>>> cases[] = {
        {"c.jpg\0image"s, {{"c.jpg", "image"}}},
        {"c.jpg\0\0image\0"s, {{"c.jpg", "\0image\0"s}}},
        {"c.jpg\0"s, std::nullopt},
        {"\0image"s, std::nullopt},
        {"c.jpg image"s, std::nullopt},
        {""s, std::nullopt},
    };
    for (const auto& [value, parts] : cases) {
        const std::optional<CoverArtParts> split = SplitCoverArt(value);
        ASSERT_EQ(split.has_value(), parts.has_value()) << value;
        if (split) {
            EXPECT_EQ(std::pair(std::string(split->name), std::string(split->picture)), *parts) << value;
        }
    }
}

TEST(CoverArtExtension, TakesWhatFollowsTheLastDotOrTheWholeName) {
    const std::pair<std::string, const wchar_t*> cases[] = {
        {"Cover Art (front).jpg", L"jpg"},
        {"archive.tar.PNG", L"PNG"},
        {"cover", L"cover"},
        {"Cover Art (front).", L""},
        {"Cover Art (front).j\xC3\xA9g", L"j\u00E9g"},
    };
    for (const auto& [name, extension] : cases) EXPECT_EQ(CoverArtExtension(name), extension) << name;
}

TEST(CoverArtExtension, CannotLeadOutOfTheFolderOrIntoAnotherName) {
    // The limit is 16 UTF-16 units, and trailing spaces are removed after the cut: 15 letters and
    // " ab" are cut to 15 letters and a space, which leaves 15. A character beyond the BMP takes
    // two units, so it fits after 14 letters but not after 15.
    const std::pair<std::string, std::wstring> cases[] = {
        {"..\\..\\x", L"_x"},
        {"x.a\\b/c", L"a_b_c"},
        {"a:b", L"a_b"},
        {"x.<>\"|?*", L"______"},
        {"x.a;2", L"a_2"},
        {"x.a\tb\x1F", L"a_b_"},
        {"x.jpg  ", L"jpg"},
        {"x.   ", L""},
        {"x." + std::string(300, 'y'), std::wstring(16, L'y')},
        {"x." + std::string(15, 'y') + " ab", std::wstring(15, L'y')},
        // A character beyond the BMP that the cut would split is left out whole.
        {"x." + std::string(15, 'y') + "\xF0\x9F\x96\xBC", std::wstring(15, L'y')},
        {"x." + std::string(14, 'y') + "\xF0\x9F\x96\xBC", std::wstring(14, L'y') + L"\U0001F5BC"},
    };
    for (const auto& [name, extension] : cases) EXPECT_EQ(CoverArtExtension(name), extension.c_str()) << name;
}

TEST(MakeCoverArtValue, NamesThePictureByItsTypeInUtf8) {
    const std::vector<uint8_t> picture = {0xFF, 0xD8, 0x00, 0xFF};
    // The picture has a zero byte of its own. It stays intact because the separator comes before
    // it.
    EXPECT_EQ(MakeCoverArtValue(L"jpg", picture), "Cover Art (front).jpg\0\xFF\xD8\0\xFF"s);
    EXPECT_EQ(MakeCoverArtValue(L"j\u00E9g", picture), "Cover Art (front).j\xC3\xA9g\0\xFF\xD8\0\xFF"s);
    // The dot remains without an extension, and CoverArtExtension turns such a name back into an
    // empty one.
    EXPECT_EQ(MakeCoverArtValue(L"", picture), "Cover Art (front).\0\xFF\xD8\0\xFF"s);
}

}  // namespace
