#include "tests/plugin/damage/CAllocations.h"

#include <atomic>
#include <cstddef>

namespace {

constinit std::atomic<long> g_live = 0;

}  // namespace

long LiveCBlocks() {
    return g_live;
}

// The linker's names for the wrapped functions and the originals.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void __real_free(void* block);

void* __wrap_malloc(size_t size) {
    void* block = __real_malloc(size);
    if (block) ++g_live;
    return block;
}

void* __wrap_calloc(size_t count, size_t size) {
    void* block = __real_calloc(count, size);
    if (block) ++g_live;
    return block;
}

/// The runtime frees a block that is resized to nothing, and answers null.
void* __wrap_realloc(void* block, size_t size) {
    void* resized = __real_realloc(block, size);
    if (!block && resized) ++g_live;
    if (block && size == 0) --g_live;
    return resized;
}

void __wrap_free(void* block) {
    if (block) --g_live;
    __real_free(block);
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
