#include "apetag/StoredTags.h"

#include <algorithm>

#include "apetag/APEFormat.h"
#include "apetag/ID3v1.h"

namespace APE {
namespace {

/// Holds a tag of a few texts with its footer. A reader fetches about as much for the smallest request anyway.
constexpr int64_t kFirstRead = 4096;
/// How much of the items is read at a time.
constexpr int64_t kStretch = 64 << 10;
/// A value at least this large, which does not lie in what has been read already, stays in the file until it is
/// needed: a host that shows a file's texts has no use for its pictures.
constexpr uint32_t kLargeValue = 16 << 10;

enum class ItemsEnd { Exact, Damaged, TooMany, Unreadable };

std::string_view WithoutLast(std::string_view bytes, size_t count) {
    return bytes.substr(0, bytes.size() - count);
}

std::string_view LastBytes(std::string_view bytes, size_t count) {
    return bytes.substr(bytes.size() - count);
}

/// What of [begin, end) of the file `read` holds from `begin` on.
std::string_view Within(const FileBytes& read, int64_t begin, int64_t end) {
    if (begin < read.offset || begin > read.End()) return {};
    return std::string_view(read.bytes).substr(begin - read.offset, std::min(end, read.End()) - begin);
}

/// Appends the items that lie in [begin, end) of the file, up to the first that does not parse. `read` holds bytes of
/// the file, and is replaced by the next stretch where they end.
ItemsEnd ReadItems(IAPEIO& io, FileBytes& read, int64_t begin, int64_t end, int version, std::vector<TagField>& fields,
                   ReplaceableBytes& record) {
    for (int64_t at = begin; at < end;) {
        if (fields.size() == kMaxItems) return ItemsEnd::TooMany;
        const std::string_view bytes = Within(read, at, end);
        const std::optional<ItemHead> head = ParseItemHead(bytes);
        const bool isWhole = head && head->valueSize <= bytes.size() - head->Size();
        const bool isLarge = head && head->valueSize >= kLargeValue;
        if (!isWhole && !isLarge && read.End() < end) {
            // At least twice as much as before, so that a long key is found as well.
            const int64_t wanted = std::max<int64_t>(
                {kStretch, 2 * std::ssize(bytes), head ? static_cast<int64_t>(head->Size() + head->valueSize) : 0});
            std::optional<FileBytes> next = ReadBytes(io, at, std::min(wanted, end - at));
            if (!next) return ItemsEnd::Unreadable;
            read = std::move(*next);
            continue;
        }
        // An empty key with an empty value is refused, or any run of zero bytes would pass for items.
        if (!head || head->valueSize > end - at - head->Size() || (head->key.empty() && head->valueSize == 0)) {
            record.AddUnread(end - at);
            return ItemsEnd::Damaged;
        }

        const int64_t valueAt = at + static_cast<int64_t>(head->Size());
        record.AddRead(bytes.substr(0, head->Size()));
        if (isWhole) {
            const std::string_view value = bytes.substr(head->Size(), head->valueSize);
            record.AddRead(value);
            fields.emplace_back(std::string(head->key), ItemValue(value, head->flags, version), head->flags);
        } else {
            record.AddUnread(head->valueSize);
            fields.push_back(TagField::Unread(std::string(head->key), head->flags, valueAt, head->valueSize));
        }
        at = valueAt + head->valueSize;
    }
    return ItemsEnd::Exact;
}

/// Adds the APE tag that ends with `footer` to `stored`, which so far describes what lies behind it. `tail` holds the
/// last bytes of the file.
void ReadAPETag(IAPEIO& io, const Descriptor& footer, FileBytes tail, StoredTags& stored,
                std::vector<TagField>& fields) {
    if (footer.version != kVersion1 && footer.version != kVersion2) return;
    stored.apeVersion = static_cast<int>(footer.version);
    stored.size += Descriptor::kSize;
    if (footer.tagSize < Descriptor::kSize || footer.tagSize > kMaxTagSize) return;
    const int itemsSize = static_cast<int>(footer.tagSize) - Descriptor::kSize;
    const int64_t fileSize = tail.End();
    if (itemsSize + stored.size > fileSize) return;

    const std::string trailer(LastBytes(tail.bytes, stored.size));
    const int64_t itemsEnd = fileSize - stored.size;
    const int64_t itemsBegin = itemsEnd - itemsSize;
    const int64_t headerBegin = std::max<int64_t>(itemsBegin - Descriptor::kSize, 0);
    FileBytes read = std::move(tail);
    if (headerBegin < read.offset) {
        std::optional<FileBytes> first = ReadBytes(io, headerBegin, std::min(kStretch, fileSize - headerBegin));
        if (!first) return;
        read = std::move(*first);
    }

    // The footer's word that there is a header is not enough to claim the bytes where it would be.
    const std::string header(Within(read, headerBegin, itemsBegin));
    const std::optional<Descriptor> headerFields = ParseDescriptorAtEnd(header);
    const bool hasHeader = headerFields && headerFields->isHeader;
    const bool headerMatches = hasHeader && headerFields->tagSize == footer.tagSize;
    stored.size += itemsSize + (hasHeader ? Descriptor::kSize : 0);

    ReplaceableBytes record(fileSize - stored.size, stored.size);
    if (hasHeader) record.AddRead(header);
    const ItemsEnd end = ReadItems(io, read, itemsBegin, itemsEnd, stored.apeVersion, fields, record);
    record.AddRead(trailer);
    if (end == ItemsEnd::Exact || (end == ItemsEnd::Damaged && headerMatches)) stored.replaceable = std::move(record);
}

void AddMissing(std::vector<TagField>& fields, std::vector<TagField> candidates) {
    for (TagField& candidate : candidates) {
        const auto hasSameKey = [&](const TagField& field) { return field.HasKey(candidate.GetKey()); };
        if (std::ranges::none_of(fields, hasSameKey)) fields.push_back(std::move(candidate));
    }
}

}  // namespace

bool ReplaceableBytes::Matches(std::string_view bytes) const {
    if (std::ssize(bytes) != m_size) return false;
    const std::string_view read = m_read;
    int64_t readAt = 0;
    int64_t at = 0;
    for (const Gap& gap : m_unread) {
        const int64_t count = gap.at - readAt;
        if (at + count + gap.size > m_size || bytes.substr(at, count) != read.substr(readAt, count)) return false;
        at += count + gap.size;
        readAt = gap.at;
    }
    return bytes.substr(at) == read.substr(readAt);
}

StoredTags ReadStoredTags(IAPEIO& io, DetectID3v1 detectID3v1, std::vector<TagField>& fields) {
    StoredTags stored;
    std::optional<FileBytes> tail = ReadTail(io, kFirstRead);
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
        ReadAPETag(io, *footer, std::move(*tail), stored, fields);
    } else {
        stored.replaceable.emplace(tail->End() - stored.size, stored.size);
        stored.replaceable->AddRead(LastBytes(tail->bytes, stored.size));
    }
    if (id3v1) AddMissing(fields, std::move(*id3v1));
    return stored;
}

}  // namespace APE
