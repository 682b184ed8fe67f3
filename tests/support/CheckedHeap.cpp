/*
 * Replaces the global operator new and delete with wrappers around malloc and free. Each block has
 * a Block header before the caller's bytes and kEndMark behind them. Delete checks both marks,
 * then parks blocks of up to 64 KiB in a ring, whose filling is checked when a later block pushes
 * them out. All threads share the counters and the ring.
 */
#include "tests/support/CheckedHeap.h"

#include "foundation/Win32.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr uint64_t kLiveMark = 0xA110CA7EDB10C000;
constexpr uint64_t kEndMark = 0xE0DE0DE0DE0DE0DE;
constexpr uint8_t kFreshByte = 0xCD;
constexpr uint8_t kFreedByte = 0xDD;
constexpr size_t kLargestQuarantinedBlock = 0x10000;
constexpr size_t kLargestBlock = size_t{1} << 40;

// The alignment keeps the header at 16 bytes, so the caller's bytes stay as well aligned as
// malloc's own address.
struct alignas(16) Block {
    size_t size;
    uint64_t mark;

    uint8_t* Begin() { return reinterpret_cast<uint8_t*>(this + 1); }
    uint8_t* End() { return Begin() + size; }
};

constinit std::atomic<long> g_live = 0;
constinit std::atomic<long> g_total = 0;
constinit std::atomic<DWORD> g_starvedThread = 0;
constinit long g_allowedAllocations = 0;

// Free of locks, because one of the threads under test is killed on purpose.
constinit std::array<std::atomic<Block*>, 4096> g_quarantine{};
constinit std::atomic<size_t> g_nextQuarantineSlot = 0;

[[noreturn]] void Fail(const char* fault) {
    std::fprintf(stderr, "checked heap: %s\n", fault);
    __builtin_trap();
}

void Quarantine(Block* block) {
    std::fill(block->Begin(), block->End(), kFreedByte);
    // The ring has 4096 slots: a block parked with ticket 5 stays until ticket 4101 takes the same
    // slot.
    Block* oldest = g_quarantine[g_nextQuarantineSlot++ % g_quarantine.size()].exchange(block);
    if (!oldest) return;
    if (std::any_of(oldest->Begin(), oldest->End(), [](uint8_t byte) { return byte != kFreedByte; })) {
        Fail("a block was written after it was freed");
    }
    std::free(oldest);
}

}  // namespace

long LiveAllocations() {
    return g_live;
}

long TotalAllocations() {
    return g_total;
}

ScopedOutOfMemory::ScopedOutOfMemory(long allowed) {
    g_allowedAllocations = allowed;
    g_starvedThread = GetCurrentThreadId();
}

ScopedOutOfMemory::~ScopedOutOfMemory() {
    g_starvedThread = 0;
}

void* operator new(size_t size) {
    // The thread is compared first, so only the starved thread counts down. With 2 allowed the
    // counter reads 2, 1, 0: two allocations succeed and the third throws.
    const bool starved = g_starvedThread == GetCurrentThreadId() && g_allowedAllocations-- <= 0;
    void* memory = starved || size > kLargestBlock ? nullptr : std::malloc(sizeof(Block) + size + sizeof kEndMark);
    if (!memory) throw std::bad_alloc();

    auto* block = new (memory) Block{size, kLiveMark};
    std::memset(block->Begin(), kFreshByte, std::min(size, kLargestQuarantinedBlock));
    // Copied bytewise, because the end of a block of odd size is not aligned for a uint64_t.
    std::memcpy(block->End(), &kEndMark, sizeof kEndMark);
    ++g_live;
    ++g_total;
    return block->Begin();
}

void operator delete(void* memory) noexcept {
    if (!memory) return;
    Block* block = static_cast<Block*>(memory) - 1;
    // Clearing the mark here is what lets a second delete of a quarantined block be noticed.
    if (std::exchange(block->mark, 0) != kLiveMark) Fail("a block was freed twice, or never allocated");
    if (std::memcmp(block->End(), &kEndMark, sizeof kEndMark) != 0) Fail("a block was written past its end");
    --g_live;
    if (block->size <= kLargestQuarantinedBlock) {
        Quarantine(block);
    } else {
        std::free(block);
    }
}

void operator delete(void* memory, size_t /*size*/) noexcept {
    operator delete(memory);
}
