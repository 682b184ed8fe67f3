#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

/// Whether an object stays valid when its bytes are moved to another address, which is how arrays move their elements.
/// Specialise it for a class that neither points into itself nor is known to others by its address.
template <class T>
inline constexpr bool kMovesBitwise = std::is_trivially_copyable_v<T>;

/// The counts and the growth rule that arrays of every element type share.
class VTArrayBase {
public:
    /// Grow in a few coarse steps (4, 64, 256 ... 65536), and by 65536 elements from there on.
    static constexpr int kGrowInSteps = -1;

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    bool IsValidIndex(int index) const { return index >= 0 && index < m_count; }
    int GetCapacity() const { return m_capacity; }

    /// With a positive step the capacity grows to multiples of it.
    void SetGrowBy(int step) { m_growBy = step; }

protected:
    ~VTArrayBase() = default;

    /// The capacity to grow to. Throws `std::bad_alloc` when `needed` is more than an array can count.
    int CapacityFor(int64_t needed) const;

    int m_count = 0;
    int m_capacity = 0;
    int m_growBy = kGrowInSteps;
};

/// The root of the array family: the block of elements, access and removal. `Arg` is the type in which an element is
/// passed. Unless `kPod` is set, an element goes through `ReleaseElement` before it is removed.
///
/// A pointer to an element is valid until the array next grows or shrinks. A failed growth changes nothing.
template <class T, class Arg = const T&, bool kPod = false>
class VTCoreArray : public VTArrayBase {
public:
    VTCoreArray() = default;
    VTCoreArray(VTCoreArray&& other) noexcept { Swap(other); }
    VTCoreArray& operator=(VTCoreArray&& other) noexcept {
        if (this != &other) {
            RemoveAll();
            Swap(other);
        }
        return *this;
    }
    /// A class that overrides `ReleaseElement` calls `RemoveAll` in its own destructor, while the override applies.
    virtual ~VTCoreArray() { FreeBlock(); }

    /// With `notify`, the old element is released first.
    virtual void SetAt(int index, Arg value, bool notify) {
        if (notify) ReleaseElement(index);
        (*this)[index] = value;
    }

    /// The hook through which an owning array lets go of what an element refers to.
    virtual void ReleaseElement(int /*index*/) {}

    T& operator[](int index) {
        assert(IsValidIndex(index));
        return m_data[index];
    }
    const T& operator[](int index) const {
        assert(IsValidIndex(index));
        return m_data[index];
    }

    /// Null while nothing is reserved.
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }

    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

    /// Makes room for `needed` elements: just so many when `exact`, else by the growth rule. `zeroFill` clears the
    /// unused slots of a new block. Without `copyOld`, plain elements have no defined values in a new block.
    void Reserve(int needed, bool exact = false, bool zeroFill = false, bool copyOld = true) {
        if (needed <= m_capacity) return;
        const int capacity = exact ? needed : CapacityFor(needed);
        T* block = std::allocator<T>().allocate(capacity);
        // Elements that are still to be released or destroyed cannot be left behind.
        if (copyOld || !kPod || !std::is_trivially_destructible_v<T>) Relocate(m_data, m_count, block);
        if (m_data) std::allocator<T>().deallocate(m_data, m_capacity);
        m_data = block;
        m_capacity = capacity;
        if (zeroFill) ZeroUnusedSlots();
    }

    /// Removes up to `count` elements; a `start` outside the array is ignored.
    void RemoveAt(int start, int count = 1) {
        if (!IsValidIndex(start) || count <= 0) return;
        count = std::min(count, m_count - start);
        ReleaseElements(start, count);
        std::destroy_n(m_data + start, count);
        Relocate(m_data + start + count, m_count - start - count, m_data + start);
        m_count -= count;
        ZeroUnusedSlots();
    }

    /// Removes every element and frees the block.
    void RemoveAll() {
        ReleaseElements(0, m_count);
        FreeBlock();
    }

protected:
    /// Takes its argument by value, so that an element of this very array survives the growth.
    int Append(T value) {
        ReserveMore(1);
        std::construct_at(end(), std::move(value));
        return m_count++;
    }

    void ReserveMore(int count) {
        const int64_t needed = int64_t{m_count} + count;
        if (needed > m_capacity) Reserve(CapacityFor(needed), /*exact=*/true);
    }

private:
    /// The one place where elements move. The objects go on living at `to`: no constructor runs there, and no
    /// destructor at `from`, so that a string's reference count is not touched.
    static void Relocate(T* from, int count, T* to) {
        static_assert(kMovesBitwise<T>, "arrays move their elements bitwise");
        if (count > 0) std::memmove(static_cast<void*>(to), static_cast<void*>(from), BytesOf(count));
    }

    static size_t BytesOf(int count) { return sizeof(T[1]) * static_cast<size_t>(count); }

    void ZeroUnusedSlots() { std::memset(static_cast<void*>(end()), 0, BytesOf(m_capacity - m_count)); }

    void ReleaseElements(int start, int count) {
        if (kPod) return;
        for (int index = start; index < start + count; ++index) ReleaseElement(index);
    }

    void FreeBlock() {
        std::destroy(begin(), end());
        if (m_data) std::allocator<T>().deallocate(m_data, m_capacity);
        m_data = nullptr;
        m_count = m_capacity = 0;
    }

    void Swap(VTCoreArray& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_growBy, other.m_growBy);
    }

    T* m_data = nullptr;
};
