#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "apetag/TagField.h"

namespace APE {

inline constexpr int kID3v1Size = 128;

/// The fields that are filled in the ID3v1 tag that `bytes` ends with, as APE items; nothing when there is no such tag.
///
/// Its three-letter signature also turns up in audio, which a save would then cut off. So the texts must look like
/// text.
std::optional<std::vector<TagField>> ParseID3v1AtEnd(std::string_view bytes);

}  // namespace APE
