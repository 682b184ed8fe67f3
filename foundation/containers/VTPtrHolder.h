#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/contracts/Deletable.h"

/// The flags of a `VTPtrHolder`.
inline constexpr int kHolderOwns = 1;
inline constexpr int kHolderIsArray = 2;

/// A pointer whose flags decide at run time whether, and how, its object is deleted with it.
///
/// An `IVTDeletable` goes back to its module through `Destroy`. Holders of `char` and `void` hold plain memory from
/// `new char[]`.
template <class T>
class VTPtrHolder {
public:
    VTPtrHolder() = default;
    explicit VTPtrHolder(T* pointer, int flags = kHolderOwns) : m_pointer(pointer), m_flags(flags) {}
    VTPtrHolder(VTPtrHolder&& other) noexcept : VTPtrHolder(other.Detach(), other.m_flags) {}
    VTPtrHolder& operator=(VTPtrHolder&& other) noexcept {
        Reset(other.Detach(), other.m_flags);
        return *this;
    }
    ~VTPtrHolder() { Release(); }

    T* Get() const { return m_pointer; }
    T* operator->() const { return m_pointer; }
    std::add_lvalue_reference_t<T> operator*() const { return *m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }
    int GetFlags() const { return m_flags; }

    /// Releases the held object, unless it is the new one.
    void Reset(T* pointer = nullptr, int flags = kHolderOwns) {
        if (pointer != m_pointer) Release();
        m_pointer = pointer;
        m_flags = flags;
    }
    template <class Derived>
    void Reset(std::unique_ptr<Derived> object) {
        Reset(object.release());
    }

    /// Gives the object up without deleting it.
    T* Detach() { return std::exchange(m_pointer, nullptr); }

private:
    /// The holder is already empty while the object's destructor runs.
    void Release() {
        T* pointer = Detach();
        if (!pointer || !(m_flags & kHolderOwns)) return;
        if constexpr (std::is_void_v<T> || std::is_same_v<T, char>) {
            delete[] static_cast<char*>(pointer);
        } else if constexpr (std::is_base_of_v<IVTDeletable, T>) {
            VTDestroyer()(pointer);
        } else if (m_flags & kHolderIsArray) {
            delete[] pointer;
        } else {
            delete pointer;
        }
    }

    T* m_pointer = nullptr;
    int m_flags = kHolderOwns;
};
