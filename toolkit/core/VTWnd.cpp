#include "toolkit/core/VTWnd.h"

#include <new>

void VTWnd::RequireDeletionAs(const std::type_info& object, const std::type_info& deleting) {
    // Going on would leave the rest of the object undestroyed. A fault, unlike an abort, names the place to a
    // debugger.
    if (object != deleting) __builtin_trap();
}

void* VTWnd::FreeDeleted(void* window, unsigned flags) {
    if (!(flags & IVTDeletable::kFreeMemory)) return window;
    ::operator delete(window);
    return nullptr;
}
