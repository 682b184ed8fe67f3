#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "apetag/IAPEIO.h"

/// A file in memory that can be made to fail in the ways that disks and hosts do.
class MemoryFile : public APE::IAPEIO {
public:
    using Result = APE::Result;
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

    explicit MemoryFile(std::string contents) : bytes(std::move(contents)) {}

    std::string bytes;
    int64_t position = 0;

    /// One write stops short, when this many more bytes have been written.
    int64_t writeFailsOnceAfter = kNever;
    /// No write reaches this offset, as on a disk that stays full.
    int64_t writesFailFrom = kNever;
    /// One seek reports success without moving, after this many more.
    int64_t seekIsLostAfter = kNever;
    /// One read fails, after this many more.
    int64_t readFailsAfter = kNever;
    int64_t largestRead = kNever;
    bool truncationFails = false;
    bool sizeIsKnown = true;

    Result Read(void* buffer, uint32_t size, uint32_t& bytesRead) override {
        if (readFailsAfter-- == 0) return Result::Failure;
        const size_t start = std::min<size_t>(position, bytes.size());
        bytesRead = bytes.copy(static_cast<char*>(buffer), std::min<int64_t>(size, largestRead), start);
        position += bytesRead;
        return Result::Success;
    }

    Result Write(const void* buffer, uint32_t size, uint32_t* bytesWritten) override {
        const int64_t count = std::clamp<int64_t>(std::min(writeFailsOnceAfter, writesFailFrom - position), 0, size);
        writeFailsOnceAfter = writeFailsOnceAfter < size ? kNever : writeFailsOnceAfter - count;
        bytes.resize(std::max<size_t>(bytes.size(), position + count));
        bytes.replace(position, count, static_cast<const char*>(buffer), count);
        position += count;
        if (bytesWritten) *bytesWritten = count;
        return APE::SuccessIf(count == size);
    }

    Result Seek(int64_t distance, APE::SeekMethod method) override {
        if (seekIsLostAfter-- == 0) return Result::Success;
        switch (method) {
            case APE::SeekMethod::Begin: position = distance; break;
            case APE::SeekMethod::Current: position += distance; break;
            case APE::SeekMethod::End: position = std::ssize(bytes) - std::abs(distance); break;
        }
        return Result::Success;
    }

    Result SetEOF() override {
        if (!truncationFails) bytes.resize(position);
        return APE::SuccessIf(!truncationFails);
    }

    int64_t GetPosition() override { return position; }
    int64_t GetSize() override { return sizeIsKnown ? std::ssize(bytes) : -1; }

    Result Open(const wchar_t*) override { return Result::Failure; }
    Result Close() override { return Result::Failure; }
    Result Create(const wchar_t*) override { return Result::Failure; }
    Result Delete() override { return Result::Failure; }
    uint8_t* GetBuffer() override { return nullptr; }
    Result GetName(wchar_t*) override { return Result::Failure; }
};
