#include "apetag/FileTail.h"

#include <algorithm>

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

bool EndFileAt(IAPEIO& io, int64_t size) {
    if (io.GetSize() > size && !(SeekTo(io, size) && io.SetEOF() == Result::Success)) return false;
    return io.GetSize() == size;
}

bool EndsWith(IAPEIO& io, const FileTail& expected) {
    const std::optional<FileTail> tail = ReadTail(io, std::ssize(expected.bytes));
    return tail && tail->offset == expected.offset && tail->bytes == expected.bytes;
}

}  // namespace

std::optional<FileTail> ReadTail(IAPEIO& io, int64_t size) {
    const int64_t fileSize = io.GetSize();
    if (fileSize < 0) return std::nullopt;
    size = std::min(size, fileSize);
    FileTail tail = {.offset = fileSize - size, .bytes = std::string(size, '\0')};

    const ScopedPosition position(io);
    if (!SeekTo(io, tail.offset)) return std::nullopt;
    for (int64_t done = 0; done < size;) {
        const auto wanted = static_cast<uint32_t>(size - done);
        uint32_t count = 0;
        if (io.Read(&tail.bytes[done], wanted, count) != Result::Success || count == 0 || count > wanted) {
            return std::nullopt;
        }
        done += count;
    }
    return tail;
}

bool ReplaceTail(IAPEIO& io, const FileTail& old, std::string_view bytes) {
    if (!EndsWith(io, old)) return false;
    if (bytes == old.bytes) return true;

    const ScopedPosition position(io);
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
