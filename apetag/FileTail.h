#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apetag/IAPEIO.h"

// Reading and replacing the end of a file. Each function leaves the position as it found it, and trusts no seek until
// the position confirms it.

namespace APE {

/// The last bytes of a file.
struct FileTail {
    int64_t offset = 0;
    std::string bytes;

    int64_t End() const { return offset + std::ssize(bytes); }
};

/// The last `size` bytes, or all of a shorter file; nothing when they cannot be read or the file's size is unknown.
std::optional<FileTail> ReadTail(IAPEIO& io, int64_t size);

/// Makes the file end with `bytes` in place of `old`. Fails without writing when the file no longer ends with `old`,
/// and puts `old` back after any other failure.
bool ReplaceTail(IAPEIO& io, const FileTail& old, std::string_view bytes);

}  // namespace APE
