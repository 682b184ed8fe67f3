/*
 * Joins strings into the exact bytes of APE and ID3v1 tags, as input for tests and as the expected
 * result. `Item` makes the entries and `APETag` wraps them in header and footer, with `Number`
 * writing the integers. `TagLayout` can make the footer lie.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Builds tags byte by byte, sound or damaged, without the help of the code under test.

inline constexpr uint32_t kReadOnlyItem = 1;
inline constexpr uint32_t kBinaryItem = 2;

// Lowest byte first: 300 becomes 2C 01 00 00.
inline std::string Number(uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// The size covers the value alone, without the key and its zero.
inline std::string Item(const std::string& key, const std::string& value, uint32_t flags = 0) {
    return Number(value.size()) + Number(flags) + key + '\0' + value;
}

struct TagLayout {
    uint32_t version = 2000;
    bool header = true;
    /// What the footer claims in place of the truth.
    std::optional<uint32_t> size = {};
    std::optional<uint32_t> count = {};
};

inline std::string APETag(const std::vector<std::string>& items, const TagLayout& layout = {}) {
    constexpr uint32_t kHasHeader = 0x80000000;
    constexpr uint32_t kIsHeader = 0x20000000;
    const auto descriptor = [&](uint32_t size, uint32_t count, uint32_t flags) {
        return "APETAGEX" + Number(layout.version) + Number(size) + Number(count) + Number(flags) + Number(0) +
               Number(0);
    };
    std::string body;
    for (const std::string& item : items) body += item;
    // Counts the items and the footer but not the header. One item of 15 bytes gives 47, in a tag
    // of 79 bytes.
    const uint32_t size = body.size() + 32;
    // The header keeps the true size and count; only the footer takes the ones from `layout`.
    return (layout.header ? descriptor(size, items.size(), kHasHeader | kIsHeader) : "") + body +
           descriptor(layout.size.value_or(size), layout.count.value_or(items.size()), layout.header ? kHasHeader : 0);
}

struct ID3v1Fields {
    std::string title = {}, artist = {}, album = {}, year = {}, comment = {};
    uint8_t track = 0;
    uint8_t genre = 255;
};

inline std::string ID3v1Tag(const ID3v1Fields& fields) {
    // The text must not be longer than its field, because the unsigned difference would wrap
    // around.
    const auto padded = [](const std::string& text, size_t size) { return text + std::string(size - text.size(), 0); };
    std::string tag = "TAG" + padded(fields.title, 30) + padded(fields.artist, 30) + padded(fields.album, 30) +
                      padded(fields.year, 4) + padded(fields.comment, 30);
    // The track takes the last byte of the comment field, so a comment of 30 characters goes with
    // track 0.
    if (fields.track != 0) tag.back() = static_cast<char>(fields.track);
    // 3 + 3 * 30 + 4 + 30 + 1 makes the fixed 128 bytes.
    return tag + static_cast<char>(fields.genre);
}
