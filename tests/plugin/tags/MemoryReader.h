#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "foundation/contracts/IVTReader.h"
#include "tests/support/TestReader.h"

/// A host reader over bytes in memory, which can be made to fail as disks and hosts do.
class MemoryReader final : public TestReader {
public:
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

    explicit MemoryReader(std::string contents) : bytes(std::move(contents)) {}

    std::string bytes;
    int64_t position = 0;

    /// What every read answers in place of the count, when set.
    std::optional<int> readAnswer;
    /// No write reaches this offset, as on a disk that stays full.
    int64_t writesFailFrom = kNever;
    /// What every write answers in place of the count, when set; nothing is written then.
    std::optional<int> writeAnswer;
    bool truncationFails = false;
    /// The arguments of the last seek.
    std::pair<int64_t, SeekOrigin> lastSeek = {-1, SeekOrigin::Start};

    bool IsOpen() override { return true; }

    int Read(void* buffer, int size) override {
        if (readAnswer) return *readAnswer;
        const size_t start = std::min<size_t>(position, bytes.size());
        const auto count = static_cast<int>(bytes.copy(static_cast<char*>(buffer), std::max(size, 0), start));
        position += count;
        return count;
    }

    int Write(const void* buffer, int size) override {
        if (writeAnswer) return *writeAnswer;
        const auto count = static_cast<int>(std::clamp<int64_t>(writesFailFrom - position, 0, std::max(size, 0)));
        bytes.resize(std::max<size_t>(bytes.size(), position + count));
        bytes.replace(position, count, static_cast<const char*>(buffer), count);
        position += count;
        return count;
    }

    int64_t GetSize() override { return std::ssize(bytes); }
    int64_t GetPosition() override { return position; }

    void Seek(int64_t offset, SeekOrigin origin) override {
        lastSeek = {offset, origin};
        switch (origin) {
            case SeekOrigin::Start: position = offset; break;
            case SeekOrigin::Current: position += offset; break;
            case SeekOrigin::End: position = std::ssize(bytes) + offset; break;
        }
    }

    bool Truncate() override {
        if (!truncationFails) bytes.resize(position);
        return !truncationFails;
    }
};
