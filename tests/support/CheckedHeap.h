#pragma once

// There is no AddressSanitizer for this target, so the test programs bring their own operator new and delete. Freed
// blocks are poisoned and held back for a while: a pointer read from one faults when it is used, and a write to one,
// a write past the end of a block or a second delete ends the program.

/// The blocks that are allocated now.
long LiveAllocations();

/// The blocks that have been allocated since the program started.
long TotalAllocations();

/// While it lives, this thread's allocations throw `std::bad_alloc`, once `allowed` more have succeeded.
class ScopedOutOfMemory {
public:
    explicit ScopedOutOfMemory(long allowed = 0);
    ScopedOutOfMemory(const ScopedOutOfMemory&) = delete;
    ScopedOutOfMemory& operator=(const ScopedOutOfMemory&) = delete;
    ~ScopedOutOfMemory();
};
