#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apetag/IAPEIO.h"

// Reading and replacing the end of a file. Each function leaves the position as it found it, and trusts no seek until
// the position confirms it.

namespace APE {

/// Bytes of a file, and where they lie.
struct FileBytes {
    int64_t offset = 0;
    std::string bytes;

    int64_t End() const { return offset + std::ssize(bytes); }
};

/// Exactly `size` bytes from `offset`; nothing when they cannot all be read.
std::optional<FileBytes> ReadBytes(IAPEIO& io, int64_t offset, int64_t size);

/// The last `size` bytes, or all of a shorter file; nothing when they cannot be read or the file's size is unknown.
std::optional<FileBytes> ReadTail(IAPEIO& io, int64_t size);

/// Makes the file end with `bytes` in place of `old`, which must be what it ends with. Fails without writing when the
/// file's size is no longer what `old` says, and puts `old` back after any other failure.
bool ReplaceTail(IAPEIO& io, const FileBytes& old, std::string_view bytes);

}  // namespace APE
