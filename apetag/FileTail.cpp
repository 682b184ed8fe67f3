/*
 * Reads the last bytes of a file and swaps them for others in a way that can be undone. ReadTail
 * clips the size and hands over to ReadBytes; the FileBytes that come back later tell ReplaceTail
 * where to write and what to put back. A ScopedPosition, made before the first seek, restores the
 * position on every return after it.
 */
#include "apetag/FileTail.h"

#include <algorithm>
#include <cstdint>

namespace APE {
namespace {

class ScopedPosition {
public:
    explicit ScopedPosition(IAPEIO& io) : m_io(io), m_position(io.GetPosition()) {}
    ScopedPosition(const ScopedPosition&) = delete;
    ScopedPosition& operator=(const ScopedPosition&) = delete;
    ~ScopedPosition() { m_io.Seek(m_position, SeekMethod::Begin); }

private:
    IAPEIO& m_io;
    int64_t m_position;
};

bool SeekTo(IAPEIO& io, int64_t offset) {
    return io.Seek(offset, SeekMethod::Begin) == Result::Success && io.GetPosition() == offset;
}

bool WriteAt(IAPEIO& io, int64_t offset, std::string_view bytes) {
    return bytes.empty() || (SeekTo(io, offset) && io.Write(bytes.data(), bytes.size(), nullptr) == Result::Success);
}

// Shortens but never extends: a file already below `size` is a failure.
bool EndFileAt(IAPEIO& io, int64_t size) {
    if (io.GetSize() > size && !(SeekTo(io, size) && io.SetEOF() == Result::Success)) return false;
    return io.GetSize() == size;
}

}  // namespace

std::optional<FileBytes> ReadBytes(IAPEIO& io, int64_t offset, int64_t size) {
    if (offset < 0 || size < 0) return std::nullopt;
    FileBytes read = {.offset = offset, .bytes = std::string(size, '\0')};

    const ScopedPosition position(io);
    if (!SeekTo(io, offset)) return std::nullopt;
    // A read may be short, so the loop goes on until all is there; a count of 0 means that the
    // file ended early.
    for (int64_t done = 0; done < size;) {
        const auto wanted = static_cast<uint32_t>(std::min<int64_t>(size - done, UINT32_MAX));
        uint32_t count = 0;
        if (io.Read(&read.bytes[done], wanted, count) != Result::Success || count == 0 || count > wanted) {
            return std::nullopt;
        }
        done += count;
    }
    return read;
}

std::optional<FileBytes> ReadTail(IAPEIO& io, int64_t size) {
    const int64_t fileSize = io.GetSize();
    if (fileSize < 0) return std::nullopt;
    size = std::min(size, fileSize);
    return ReadBytes(io, fileSize - size, size);
}

bool ReplaceTail(IAPEIO& io, const FileBytes& old, std::string_view bytes) {
    if (io.GetSize() != old.End()) return false;
    if (bytes == old.bytes) return true;

    const ScopedPosition position(io);
    // For 100 old bytes at 1000 and 130 new ones, the last 30 go to 1100 first, then the first 100
    // to 1000. With 60 new ones nothing is appended, and the file is cut at 1060 after the write.
    const std::string_view inPlace = bytes.substr(0, old.bytes.size());
    // What needs new room goes first, so that a full disk shows while the old bytes are still whole.
    if (!WriteAt(io, old.End(), bytes.substr(inPlace.size()))) {
        EndFileAt(io, old.End());
        return false;
    }
    if (WriteAt(io, old.offset, inPlace) && EndFileAt(io, old.offset + std::ssize(bytes))) return true;

    // Cutting first frees room, which a file system that never overwrites in place needs for the old bytes.
    EndFileAt(io, old.End());
    WriteAt(io, old.offset, old.bytes);
    return false;
}

}  // namespace APE
