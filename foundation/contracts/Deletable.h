#pragma once

#include <memory>

/// The first slot of every interface whose objects are deleted by another module.
///
/// Hosts are built with Microsoft's compiler, which gives a virtual destructor one slot; GCC gives it two and would
/// move every later operation. So the slot is spelled out, and such interfaces have no virtual destructor.
class IVTDeletable {
public:
    static constexpr unsigned kFreeMemory = 1;

    /// The other module's `delete`: destroys the object, and frees it when `flags` has `kFreeMemory`.
    virtual void* Destroy(unsigned flags) = 0;

protected:
    ~IVTDeletable() = default;
};

/// The base for implementations of a deletable interface. Its own destructor lies behind the interface's slots.
template <class Interface>
class VTDeletable : public Interface {
public:
    VTDeletable() = default;
    VTDeletable(const VTDeletable&) = delete;
    VTDeletable& operator=(const VTDeletable&) = delete;
    virtual ~VTDeletable() = default;

    void* Destroy(unsigned flags) final {
        if (flags & IVTDeletable::kFreeMemory) {
            delete this;
            return nullptr;
        }
        this->~VTDeletable();
        return this;
    }
};

struct VTDestroyer {
    void operator()(IVTDeletable* object) const { object->Destroy(IVTDeletable::kFreeMemory); }
};

/// Owns an object that another module made.
template <class Interface>
using VTOwned = std::unique_ptr<Interface, VTDestroyer>;
