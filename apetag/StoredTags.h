#pragma once

#include <optional>
#include <vector>

#include "apetag/FileTail.h"
#include "apetag/IAPEIO.h"
#include "apetag/TagField.h"

namespace APE {

enum class DetectID3v1 : bool { No, Yes };

/// What lies behind a file's audio: an APE tag, an ID3v1 tag, both in that order, or neither.
struct StoredTags {
    /// 0 without an APE tag.
    int apeVersion = 0;
    bool hasID3v1 = false;
    /// Of both tags.
    int size = 0;
    /// The bytes that a save replaces. Nothing when it is not sure where they begin, or what they hold.
    std::optional<FileTail> replaceable;
};

/// Finds the tags and fills `fields` with the APE items that parse, then the ID3v1 fields that those leave open.
StoredTags ReadStoredTags(IAPEIO& io, DetectID3v1 detectID3v1, std::vector<TagField>& fields);

}  // namespace APE
