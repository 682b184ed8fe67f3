#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/contracts/IVTReader.h"
#include "tests/support/TestReader.h"

/// A file's bytes, as they lie beside the test program.
inline std::string FileBytes(const std::wstring& name) {
    std::ifstream file(std::string(name.begin(), name.end()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

/// A reader factory over files in memory, which counts the bytes read and can be made to fail as disks do. A path
/// that names no file gives a reader that is not open.
class MemoryFiles final : public IVTReaderFactory {
public:
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

    std::map<std::wstring, std::string> files;
    /// The paths asked for, each with whether it was to be writable.
    std::vector<std::pair<std::wstring, bool>> requested;
    /// Paths for which no reader at all is made.
    std::vector<std::wstring> refused;
    int64_t bytesRead = 0;
    int writes = 0;
    int liveReaders = 0;
    /// No write reaches this offset, as on a disk that stays full.
    int64_t writesFailFrom = kNever;

    IVTReader* Open(const wchar_t* path, bool writable, int) override {
        requested.emplace_back(path, writable);
        if (std::ranges::find(refused, path) != refused.end()) return nullptr;
        const auto file = files.find(path);
        return new Reader(*this, file == files.end() ? nullptr : &file->second);
    }

private:
    class Reader final : public TestReader {
    public:
        Reader(MemoryFiles& owner, std::string* bytes) : m_owner(owner), m_bytes(bytes) { ++m_owner.liveReaders; }
        ~Reader() override { --m_owner.liveReaders; }

        bool IsOpen() override { return m_bytes != nullptr; }

        int Read(void* buffer, int size) override {
            if (!m_bytes || size < 0) return -1;
            const size_t start = std::min<size_t>(m_position, m_bytes->size());
            const auto count = static_cast<int>(m_bytes->copy(static_cast<char*>(buffer), size, start));
            m_position += count;
            m_owner.bytesRead += count;
            return count;
        }

        int Write(const void* buffer, int size) override {
            if (!m_bytes || size < 0) return -1;
            ++m_owner.writes;
            const auto count = static_cast<int>(std::clamp<int64_t>(m_owner.writesFailFrom - m_position, 0, size));
            m_bytes->resize(std::max<size_t>(m_bytes->size(), m_position + count));
            m_bytes->replace(m_position, count, static_cast<const char*>(buffer), count);
            m_position += count;
            return count;
        }

        int64_t GetSize() override { return m_bytes ? std::ssize(*m_bytes) : -1; }
        int64_t GetPosition() override { return m_bytes ? m_position : -1; }

        void Seek(int64_t offset, SeekOrigin origin) override {
            if (!m_bytes) return;
            const int64_t base = origin == SeekOrigin::Start     ? 0
                                 : origin == SeekOrigin::Current ? m_position
                                                                 : std::ssize(*m_bytes);
            if (base + offset >= 0) m_position = base + offset;
        }

        bool Truncate() override {
            if (!m_bytes) return false;
            m_bytes->resize(std::min<size_t>(m_position, m_bytes->size()));
            return true;
        }

    private:
        MemoryFiles& m_owner;
        std::string* m_bytes;
        int64_t m_position = 0;
    };
};
