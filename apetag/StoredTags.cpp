#include "apetag/StoredTags.h"

#include <algorithm>

#include "apetag/APEFormat.h"
#include "apetag/ID3v1.h"

namespace APE {
namespace {

std::string_view WithoutLast(std::string_view bytes, size_t count) {
    return bytes.substr(0, bytes.size() - count);
}

FileTail LastBytes(FileTail tail, int size) {
    tail.offset = tail.End() - size;
    tail.bytes.erase(0, tail.bytes.size() - size);
    return tail;
}

/// Adds the APE tag that ends with `footer` to `stored`, which so far describes what lies behind it.
void ReadAPETag(IAPEIO& io, const Descriptor& footer, StoredTags& stored, std::vector<TagField>& fields) {
    if (footer.version != kVersion1 && footer.version != kVersion2) return;
    stored.apeVersion = static_cast<int>(footer.version);
    stored.size += Descriptor::kSize;
    if (footer.tagSize < Descriptor::kSize || footer.tagSize > kMaxTagSize) return;
    const int itemsSize = static_cast<int>(footer.tagSize) - Descriptor::kSize;
    if (itemsSize + stored.size > io.GetSize()) return;

    std::optional<FileTail> tail = ReadTail(io, Descriptor::kSize + itemsSize + stored.size);
    if (!tail || std::ssize(tail->bytes) < itemsSize + stored.size) return;
    const std::string_view beforeFooter = WithoutLast(tail->bytes, stored.size);
    const std::string_view beforeItems = WithoutLast(beforeFooter, itemsSize);
    const ItemsEnd end = ParseItems(beforeFooter.substr(beforeItems.size()), stored.apeVersion, fields);

    // The footer's word that there is a header is not enough to claim the bytes where it would be.
    const std::optional<Descriptor> header = ParseDescriptorAtEnd(beforeItems);
    const bool hasHeader = header && header->isHeader;
    const bool headerMatches = hasHeader && header->tagSize == footer.tagSize;
    stored.size += itemsSize + (hasHeader ? Descriptor::kSize : 0);
    if (end == ItemsEnd::Exact || (end == ItemsEnd::Damaged && headerMatches)) {
        stored.replaceable = LastBytes(std::move(*tail), stored.size);
    }
}

void AddMissing(std::vector<TagField>& fields, std::vector<TagField> candidates) {
    for (TagField& candidate : candidates) {
        const auto hasSameKey = [&](const TagField& field) { return field.HasKey(candidate.GetKey()); };
        if (std::ranges::none_of(fields, hasSameKey)) fields.push_back(std::move(candidate));
    }
}

}  // namespace

StoredTags ReadStoredTags(IAPEIO& io, DetectID3v1 detectID3v1, std::vector<TagField>& fields) {
    StoredTags stored;
    std::optional<FileTail> tail = ReadTail(io, Descriptor::kSize + kID3v1Size);
    if (!tail) return stored;

    // A footer at the very end rules an ID3v1 tag out: what looks like one is then a piece of the APE tag.
    std::optional<Descriptor> footer = ParseDescriptorAtEnd(tail->bytes);
    std::optional<std::vector<TagField>> id3v1;
    if (!footer && detectID3v1 == DetectID3v1::Yes) id3v1 = ParseID3v1AtEnd(tail->bytes);
    if (id3v1) {
        stored.hasID3v1 = true;
        stored.size = kID3v1Size;
        footer = ParseDescriptorAtEnd(WithoutLast(tail->bytes, kID3v1Size));
    }

    if (footer) {
        ReadAPETag(io, *footer, stored, fields);
    } else {
        stored.replaceable = LastBytes(std::move(*tail), stored.size);
    }
    if (id3v1) AddMissing(fields, std::move(*id3v1));
    return stored;
}

}  // namespace APE
