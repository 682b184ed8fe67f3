#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/text/VTString.h"

// A cover item holds a file name in UTF-8, a zero byte and the picture. Of the name only the extension counts: it
// gives the picture's type.

/// The two parts of a cover item's value, as views into it.
struct CoverArtParts {
    std::string_view name;
    std::string_view picture;
};

/// Nothing when the value lacks the zero byte, the name or the picture.
std::optional<CoverArtParts> SplitCoverArt(std::string_view value);

/// The extension of a temporary file for the picture: what follows the name's last ".", or the whole name when it has
/// none. The name comes from a file, so the result is made safe to put behind a path: every character that Windows
/// forbids in a name, and ";", becomes "_", trailing blanks go, and it is cut to a length that no picture type reaches.
VTString CoverArtExtension(std::string_view name);

/// A cover item's value: "Cover Art (front)." and the file type as its name, then the picture.
std::string MakeCoverArtValue(const VTString& fileType, std::span<const uint8_t> picture);
