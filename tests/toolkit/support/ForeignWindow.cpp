// The library's window lookup is not linked into this program, so it brings the two functions through which the core
// reaches it.

#include "toolkit/core/VTWndPtr.h"

VTWndPtr VTWndPtr::FromPoint(const POINT&) {
    return {};
}

bool VTWndPtr::IsPointVisible(VTWndPtr, const POINT&) {
    return true;
}
