#pragma once

#include "foundation/Win32.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/containers/VTArray.h"
#include "toolkit/core/VTWndDeleteProbe.h"

class VTWnd;

/// A pointer to a window that becomes null when the window is deleted. Nothing else may keep a window beyond a call.
///
/// It can also stand for a Win32 window that no toolkit object owns. It then owns a basic window around the handle,
/// and each copy has a wrapper of its own.
class VTWndPtr : public IVTWndDeleteProbe {
public:
    VTWndPtr() = default;
    VTWndPtr(std::nullptr_t) {}
    VTWndPtr(VTWnd* window) { SetWnd(window); }
    /// The object that is registered for `handle`, else a wrapper.
    explicit VTWndPtr(HWND handle) { SetHWND(handle, /*mayWrap=*/true); }
    VTWndPtr(const VTWndPtr& other) : VTWndPtr() { *this = other; }
    VTWndPtr& operator=(const VTWndPtr& other);
    ~VTWndPtr() override { Release(); }

    /// A wrapper is not shared: the pointer makes its own around the same handle.
    void SetWnd(VTWnd* window);
    /// Changes nothing when `handle` is `GetHWND()` already, even if both are null. `mayWrap` goes to the registry.
    void SetHWND(HWND handle, bool mayWrap);

    VTWnd* Get() const { return m_window; }
    VTWnd* operator->() const { return m_window; }
    VTWnd& operator*() const { return *m_window; }
    explicit operator bool() const { return m_window != nullptr; }

    /// Null for an empty pointer and for a windowless window.
    HWND GetHWND() const;
    /// There is a window, and it answers `IsWindow`.
    bool Exists() const;
    /// Null because its window has been deleted, and not because it was given none.
    bool WasDeleted() const { return m_mode == Mode::Object && !m_window; }

    /// The left side decides: a wrapper compares handles, a pointer to an object addresses, and an empty pointer
    /// equals only an empty one. So this is not symmetric.
    bool operator==(const VTWndPtr& other) const;

    /// Whether `other` is `start` or one of its ancestors.
    static bool IsAncestorOf(VTWndPtr start, VTWndPtr other, bool stopAtTopLevel);
    static bool IsInForegroundProcess(VTWndPtr window);

    /// The window or windowless control under a screen point.
    static VTWndPtr FromPoint(const POINT& screenPoint);
    /// Whether the user can see that point of the active `window`. `kNoPoint` stands for the cursor.
    static bool IsPointVisible(VTWndPtr window, const POINT& screenPoint);

    void OnWndDeleted(VTWnd*) override { m_window = nullptr; }

private:
    enum class Mode { Empty = 0, Object = 1, Wrapper = 2 };

    void Wrap(HWND handle);
    void Release();

    // Mutable, because a window also clears the pointers to it that are const.
    mutable VTWnd* m_window = nullptr;
    Mode m_mode = Mode::Empty;
};

/// A safe pointer to a window of class `T`, which need only be complete where the window is reached.
template <class T>
class VTTypedWndPtr : public VTWndPtr {
public:
    VTTypedWndPtr() = default;
    VTTypedWndPtr(T* window) : VTWndPtr(window) {}

    T* Get() const { return static_cast<T*>(VTWndPtr::Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
};

/// A list of safe pointers. They lie on the heap, because their windows know them by address.
template <class T>
class VTTypedWndPtrArray : public VTOwnedPtrArray<VTTypedWndPtr<T>> {
public:
    int Add(T* window) { return VTOwnedPtrArray<VTTypedWndPtr<T>>::Add(std::make_unique<VTTypedWndPtr<T>>(window)); }
};

/// Nothing in a pointer can be hashed: it changes when its window is deleted, and may equal one of another mode. The
/// maps that it is a key of are small.
template <>
struct std::hash<VTWndPtr> {
    size_t operator()(const VTWndPtr&) const { return 0; }
};

/// `window` or its nearest ancestor that owns a handle; empty when there is none.
VTWndPtr GetHwndWindow(VTWndPtr window);

/// Deletes a window of any class through its table, as another module does; nothing for null. Windows have no virtual
/// destructor, so `delete` is only right for the class that a window was made as, and cannot be used on a `VTWnd`.
void DeleteWindow(VTWnd* window);

struct VTWndDeleter {
    void operator()(VTWnd* window) const { DeleteWindow(window); }
};

/// Owns a window of class `T` or of one derived from it.
template <class T>
using VTOwnedWnd = std::unique_ptr<T, VTWndDeleter>;

/// `std::make_unique` for windows.
template <class T, class... Arguments>
VTOwnedWnd<T> MakeWindow(Arguments&&... arguments) {
    return VTOwnedWnd<T>(new T(std::forward<Arguments>(arguments)...));
}

/// A basic window in the state `Wrapper`. The body is in toolkit/windows.
VTOwnedWnd<VTWnd> WrapForeignWindow(HWND handle);
