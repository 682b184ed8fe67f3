#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

class IVTStringManager;

/// What lies before the first unit of every `VTString` text, in the same block.
struct VTStringHeader {
    /// The count of a text that is being written. It is never shared, and is freed as soon as it is released.
    static constexpr int32_t kLocked = -1;
    /// The count of a manager's empty string. It never changes, and makes every writer take a private copy.
    static constexpr int32_t kPermanent = 0x7FFFFC17;

    IVTStringManager* manager;
    int32_t length;
    /// In units, with the terminator.
    int32_t capacity;
    std::atomic<int32_t> refCount;

    static VTStringHeader* Of(wchar_t* text) { return reinterpret_cast<VTStringHeader*>(text) - 1; }
    wchar_t* Text() { return reinterpret_cast<wchar_t*>(this + 1); }
    bool IsLocked() const { return refCount == kLocked; }
    bool IsShared() const { return refCount > 1; }
};
static_assert(sizeof(VTStringHeader) == 24 && offsetof(VTStringHeader, refCount) == 16);

/// The longest text whose capacity still fits into its header.
inline constexpr int kMaxTextLength = std::numeric_limits<int32_t>::max() - 1;

/// Narrows a length that was computed in 64 bits. Throws `std::bad_alloc` when no text can be that long.
inline int CheckedTextLength(uint64_t length) {
    if (length > kMaxTextLength) throw std::bad_alloc();
    return static_cast<int>(length);
}

/// Hands out the storage of strings and takes it back. No result is ever null: `std::bad_alloc` is thrown instead.
class IVTStringManager {
public:
    /// An unshared block whose length is `chars`, with room for a terminator. The text is not initialised.
    virtual VTStringHeader* Allocate(int chars, bool useCache) = 0;
    /// Takes back a block that nobody refers to any more. Null is ignored.
    virtual void Free(VTStringHeader* header) noexcept = 0;
    /// An empty text with a block of its own.
    virtual wchar_t* NewEmpty() = 0;
    virtual wchar_t* NewZeroed(int chars) = 0;
    /// Each byte becomes the unit of the same value.
    virtual wchar_t* FromBytes(const char* text) = 0;
    /// A copy of `text` in a block for `allocLength` units (-1: as many as the text has).
    ///
    /// The text ends at its terminator or after `length` units (-1: no limit); with `lengthExact` zeros do not end it.
    /// A block for no units is the shared empty string, unless `keepEmptyAllocation` is set.
    virtual wchar_t* FromText(const wchar_t* text, int length, int allocLength, bool keepEmptyAllocation,
                              bool lengthExact, bool useCache) = 0;
    /// The shared empty string.
    virtual wchar_t* GetNilString() noexcept = 0;

protected:
    ~IVTStringManager() = default;
};
