#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apetag/FileTail.h"
#include "apetag/IAPEIO.h"
#include "apetag/TagField.h"

namespace APE {

enum class DetectID3v1 : bool { No, Yes };

/// The bytes at the end of a file that a save replaces, as far as they were read. Large values are left in the file
/// until they are needed, and so is what follows damage.
class ReplaceableBytes {
public:
    ReplaceableBytes(int64_t offset, int64_t size) : m_offset(offset), m_size(size) {}

    int64_t GetOffset() const { return m_offset; }
    int64_t GetSize() const { return m_size; }

    /// These describe the bytes in their order, from the first.
    void AddRead(std::string_view bytes) { m_read.append(bytes); }
    void AddUnread(int64_t size) { m_unread.push_back({.at = std::ssize(m_read), .size = size}); }

    /// Whether `bytes`, the whole stretch read anew, agree with what was read before.
    bool Matches(std::string_view bytes) const;

private:
    struct Gap {
        /// In the bytes read.
        int64_t at;
        int64_t size;
    };

    int64_t m_offset;
    int64_t m_size;
    std::string m_read;
    std::vector<Gap> m_unread;
};

/// What lies behind a file's audio: an APE tag, an ID3v1 tag, both in that order, or neither.
struct StoredTags {
    /// 0 without an APE tag.
    int apeVersion = 0;
    bool hasID3v1 = false;
    /// Of both tags.
    int size = 0;
    /// Nothing when it is not sure where they begin, or what they hold.
    std::optional<ReplaceableBytes> replaceable;
};

/// Finds the tags and fills `fields` with the APE items that parse, then the ID3v1 fields that those leave open. Large
/// values that were not read on the way are left unread.
StoredTags ReadStoredTags(IAPEIO& io, DetectID3v1 detectID3v1, std::vector<TagField>& fields);

}  // namespace APE
