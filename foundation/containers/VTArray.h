#pragma once

#include <initializer_list>
#include <memory>

#include "foundation/containers/VTCoreArray.h"

/// The growable array of values. It is a contiguous range, so `std::span` and the standard algorithms take it.
template <class T, class Arg = const T&, bool kPod = false>
class VTArray : public VTCoreArray<T, Arg, kPod> {
public:
    VTArray() = default;
    VTArray(std::initializer_list<T> values) {
        for (const T& value : values) this->Append(value);
    }
    VTArray(const VTArray& other) : VTArray() { AppendArray(other); }
    VTArray(VTArray&&) noexcept = default;
    VTArray& operator=(const VTArray& other) {
        if (this != &other) {
            this->RemoveAll();
            AppendArray(other);
        }
        return *this;
    }
    VTArray& operator=(VTArray&&) noexcept = default;

    /// Returns the new element's index. `value` may be an element of this array.
    int Add(Arg value) { return this->Append(value); }

    /// `other` may be this array.
    void AppendArray(const VTArray& other) {
        const int count = other.GetCount();
        this->ReserveMore(count);
        std::uninitialized_copy_n(other.begin(), count, this->end());
        this->m_count += count;
    }

    /// Removes elements from the end, or adds value-initialised ones. The flags are those of `Reserve`.
    void SetSize(int size, bool exact = false, bool zeroFill = false) {
        const int count = this->GetCount();
        if (size <= count) {
            this->RemoveAt(std::max(size, 0), count);
            return;
        }
        this->Reserve(size, exact, zeroFill);
        std::uninitialized_value_construct_n(this->end(), size - count);
        this->m_count = size;
    }
};

/// The array for numbers and plain pointers.
template <class T>
class VTNumberArray : public VTArray<T, T, /*kPod=*/true> {
public:
    using VTArray<T, T, true>::VTArray;
};

/// A list of pointers to objects that others own.
template <class T>
class VTPointerArray : public VTNumberArray<T*> {
public:
    using VTNumberArray<T*>::VTNumberArray;
};

/// A list of pointers that deletes an object when its element is removed.
template <class T, bool kPod = false>
class VTOwnedPtrArray : public VTCoreArray<T*, T*, kPod> {
    static_assert(!kPod, "owned elements must be released");

public:
    VTOwnedPtrArray() = default;
    VTOwnedPtrArray(VTOwnedPtrArray&&) noexcept = default;
    VTOwnedPtrArray& operator=(VTOwnedPtrArray&&) noexcept = default;
    ~VTOwnedPtrArray() override { this->RemoveAll(); }

    /// Returns the new element's index.
    int Add(std::unique_ptr<T> object) {
        this->ReserveMore(1);
        return this->Append(object.release());
    }

    /// While this is off, removed objects are not deleted.
    void SetOwns(bool owns) { m_owns = owns; }
    bool Owns() const { return m_owns; }

    void ReleaseElement(int index) override {
        if (m_owns && this->IsValidIndex(index)) delete std::exchange((*this)[index], nullptr);
    }

private:
    bool m_owns = true;
};
