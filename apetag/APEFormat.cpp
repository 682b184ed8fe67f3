/*
 * Translates between the bytes of an APE tag and its fields. Reading goes in pieces: the caller
 * finds a footer with ParseDescriptorAtEnd, walks the items with ParseItemHead and passes a stored
 * value through ItemValue. The parsers do not judge the version or the sizes they return, so the
 * caller must. Writing goes in one piece: SerialiseTag adds up the size first, as the header
 * states it ahead of the items.
 */
#include "apetag/APEFormat.h"

#include <algorithm>
#include <climits>

#include "apetag/Text.h"

namespace APE {
namespace {

constexpr std::string_view kSignature = "APETAGEX";
constexpr size_t kReservedSize = 8;
constexpr uint32_t kHasHeader = 1U << 31;
constexpr uint32_t kIsHeader = 1U << 29;

constexpr size_t kMinKeyLength = 2;
constexpr size_t kMaxKeyLength = 255;
/// Other formats' signatures, which a program that searches for them must not find in a tag.
constexpr std::string_view kForbiddenKeys[] = {"ID3", "TAG", "OggS", "MP+"};

// The caller must have checked that four bytes are left. D0 07 00 00 gives 0x07D0, which is 2000.
// The cast to uint8_t keeps a byte above 0x7F from spreading its sign over the higher bits.
uint32_t TakeNumber(std::string_view& bytes) {
    uint32_t number = 0;
    for (size_t i = 0; i < sizeof number; ++i) number |= uint32_t{static_cast<uint8_t>(bytes[i])} << (i * CHAR_BIT);
    bytes.remove_prefix(sizeof number);
    return number;
}

void AppendNumber(std::string& bytes, uint32_t number) {
    for (size_t i = 0; i < sizeof number; ++i) bytes += static_cast<char>(number >> (i * CHAR_BIT));
}

/// Version 1000 has no lists, and its writers often stored the text's terminator.
std::string UpgradeText(std::string_view value) {
    if (value.ends_with('\0')) value.remove_suffix(1);
    return Latin1ToUtf8(value);
}

// An unread field would announce a size without the bytes to match, so its value must be read
// first, as Tag::Save does.
void AppendItem(std::string& bytes, const TagField& field) {
    AppendNumber(bytes, field.GetFieldValueSize());
    AppendNumber(bytes, field.GetFieldFlags());
    bytes.append(field.GetKey()).append(1, '\0').append(field.GetFieldValue());
}

void AppendDescriptor(std::string& bytes, uint32_t tagSize, uint32_t itemCount, uint32_t flags) {
    bytes += kSignature;
    for (const uint32_t number : {uint32_t{kVersion2}, tagSize, itemCount, flags}) AppendNumber(bytes, number);
    bytes.append(kReservedSize, '\0');
}

}  // namespace

std::optional<Descriptor> ParseDescriptorAtEnd(std::string_view bytes) {
    if (bytes.size() < Descriptor::kSize) return std::nullopt;
    bytes.remove_prefix(bytes.size() - Descriptor::kSize);
    if (!bytes.starts_with(kSignature)) return std::nullopt;
    bytes.remove_prefix(kSignature.size());

    const uint32_t version = TakeNumber(bytes);
    const uint32_t tagSize = TakeNumber(bytes);
    // Taken to step over it, so that the next four bytes are the flags.
    [[maybe_unused]] const uint32_t itemCount = TakeNumber(bytes);
    const uint32_t flags = TakeNumber(bytes);
    return Descriptor{.version = version, .tagSize = tagSize, .isHeader = (flags & kIsHeader) != 0};
}

std::optional<ItemHead> ParseItemHead(std::string_view bytes) {
    if (bytes.size() < ItemHead::kPrefixSize) return std::nullopt;
    const uint32_t valueSize = TakeNumber(bytes);
    const uint32_t flags = TakeNumber(bytes);
    const size_t keyLength = bytes.find('\0');
    if (keyLength == bytes.npos) return std::nullopt;
    return ItemHead{.valueSize = valueSize, .flags = flags, .key = bytes.substr(0, keyLength)};
}

std::string ItemValue(std::string_view stored, uint32_t flags, int version) {
    return version == kVersion1 && !(flags & TagField::kBinary) ? UpgradeText(stored) : std::string(stored);
}

std::optional<std::string> SerialiseTag(std::span<const TagField> fields) {
    std::string bytes;
    // An empty string, unlike nothing, is a success: Tag::Save then cuts the old tag off.
    if (fields.empty()) return bytes;

    // Counts the footer but not the header. One item with key Title and value Song gives 32 + 8 +
    // 5 + 1 + 4 = 50, and 82 bytes in all. The sum has 64 bits so that it does not wrap before the
    // limit is checked.
    uint64_t tagSize = Descriptor::kSize;
    for (const TagField& field : fields) {
        tagSize += ItemHead::kPrefixSize + field.GetKey().size() + 1 + field.GetFieldValue().size();
    }
    if (tagSize > kMaxTagSize || fields.size() > kMaxItems) return std::nullopt;

    bytes.reserve(Descriptor::kSize + tagSize);
    AppendDescriptor(bytes, tagSize, fields.size(), kHasHeader | kIsHeader);
    for (const TagField& field : fields) AppendItem(bytes, field);
    AppendDescriptor(bytes, tagSize, fields.size(), kHasHeader);
    return bytes;
}

// The whole key is compared, so TAG is refused but Tagline passes. Bytes above 0x7F fail the range
// check whether char is signed or not.
bool IsValidKey(std::string_view key) {
    return key.size() >= kMinKeyLength && key.size() <= kMaxKeyLength &&
           std::ranges::all_of(key, [](char c) { return c >= ' ' && c <= '~'; }) &&
           std::ranges::none_of(kForbiddenKeys, [&](std::string_view word) { return EqualsNoCase(key, word); });
}

}  // namespace APE
