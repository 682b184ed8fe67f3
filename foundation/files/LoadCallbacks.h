#pragma once

#include <atomic>
#include <cstdint>

class VTByteBuffer;

/// Hears that a shared cancel state has changed.
class ICancelHelperCallback {
public:
    virtual bool SetCancelled(bool cancelled) = 0;

protected:
    ~ICancelHelperCallback() = default;
};

/// Whether a piece of work has been cancelled. Whoever sets it tells the callback.
struct VTCancelState {
    std::atomic<bool> cancelled = false;
    ICancelHelperCallback* callback = nullptr;
};

/// Follows a load, and may cancel it.
class IVTLoadProgress {
public:
    virtual ~IVTLoadProgress() = default;
    virtual bool IsCancelled() = 0;
    /// From 0 to 1.
    virtual void SetProgress(float fraction) = 0;
};

/// Looks at the first part of the data, and stops a load that does not hold what was expected.
class IVTLoadValidator {
public:
    virtual ~IVTLoadValidator() = default;
    virtual bool Check(VTByteBuffer* data, uint32_t argument) = 0;
};

/// Takes the data of a load in place of a buffer.
class IVTLoadWriter {
public:
    virtual ~IVTLoadWriter() = default;
    /// Asked before the first byte, when the caller wants it; false ends the load.
    virtual bool Prepare() = 0;
    /// The last call of a load that got as far as reading.
    virtual void Finish() = 0;
    /// The bytes taken; fewer than given fails the load.
    virtual int32_t Write(const void* data, int32_t bytes) = 0;
};
