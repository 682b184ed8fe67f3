#include "toolkit/core/VTWnd.h"

void* VTWnd::DeleteSelf(unsigned flags) {
    if (flags & IVTDeletable::kFreeMemory) {
        delete this;
        return nullptr;
    }
    this->~VTWnd();
    return this;
}
