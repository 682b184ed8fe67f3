#pragma once

#include <cstdint>

namespace APE {

enum class Result : int { Success = 0, Failure = -1 };

constexpr Result SuccessIf(bool condition) {
    return condition ? Result::Success : Result::Failure;
}

enum class SeekMethod : int { Begin = 0, Current = 1, End = 2 };

/// The file that a tag lives in. A tag only reads, writes, seeks and truncates, and checks what each of those did.
class IAPEIO {
public:
    /// The room that `GetName` may fill.
    static constexpr int kNameCapacity = 260;

    virtual ~IAPEIO() = default;

    virtual Result Open(const wchar_t* name) = 0;
    virtual Result Close() = 0;
    /// May succeed with fewer bytes than were asked for; with none at the end of the file.
    virtual Result Read(void* buffer, uint32_t bytes, uint32_t& bytesRead) = 0;
    /// Succeeds only when all the bytes were written. `bytesWritten` may be null.
    virtual Result Write(const void* buffer, uint32_t bytes, uint32_t* bytesWritten) = 0;
    /// From the end, the distance counts backwards whatever its sign.
    virtual Result Seek(int64_t distance, SeekMethod method) = 0;
    virtual Result Create(const wchar_t* name) = 0;
    virtual Result Delete() = 0;
    /// Ends the file at the current position.
    virtual Result SetEOF() = 0;
    /// The whole file when it lies in memory, else null.
    virtual uint8_t* GetBuffer() = 0;
    virtual int64_t GetPosition() = 0;
    /// Negative when it is not known.
    virtual int64_t GetSize() = 0;
    virtual Result GetName(wchar_t* buffer) = 0;
};

}  // namespace APE
