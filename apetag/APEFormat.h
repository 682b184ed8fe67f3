#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apetag/TagField.h"

// The bytes of an APE tag, with all numbers 32 bits wide and little-endian:
//
//   header (optional), items, footer
//   header and footer:  "APETAGEX", version, size of items and footer, item count, flags, 8 zero bytes
//   item:               size of the value, flags, key, a zero byte, value

namespace APE {

inline constexpr int kVersion1 = 1000;
inline constexpr int kVersion2 = 2000;

// The format sets no limits, and a file must not be able to claim all the process's memory. A tag beyond these is
// neither written nor overwritten.
inline constexpr uint32_t kMaxTagSize = 256 << 20;
inline constexpr size_t kMaxItems = 1 << 20;

/// A header or a footer. Its item count is left out: the items are counted by parsing them.
struct Descriptor {
    static constexpr int kSize = 32;

    uint32_t version;
    /// Of the items and the footer.
    uint32_t tagSize;
    bool isHeader;
};

/// The descriptor that `bytes` ends with, if any.
std::optional<Descriptor> ParseDescriptorAtEnd(std::string_view bytes);

/// The start of an item, which says where its value lies.
struct ItemHead {
    static constexpr size_t kPrefixSize = 2 * sizeof(uint32_t);

    uint32_t valueSize;
    uint32_t flags;
    /// Within the bytes that it was parsed from.
    std::string_view key;

    /// Of the prefix, the key and the key's terminator.
    size_t Size() const { return kPrefixSize + key.size() + 1; }
};

/// The head of the item that `bytes` begins with; nothing when it does not end within them.
std::optional<ItemHead> ParseItemHead(std::string_view bytes);

/// A value as the tag keeps it: the texts of a version 1000 tag are turned into UTF-8.
std::string ItemValue(std::string_view stored, uint32_t flags, int version);

/// A version 2000 tag with header and footer, no bytes for no items, and nothing for a tag beyond the limits.
std::optional<std::string> SerialiseTag(std::span<const TagField> fields);

/// Whether the format allows a new item with this key.
bool IsValidKey(std::string_view key);

}  // namespace APE
