#include "toolkit/core/VTWndSystemState.h"

#include "foundation/system/VTLazySingleton.h"

namespace {

constinit VTLazySingleton<VTWndSystemState> g_state;

}  // namespace

VTWndSystemState& VTWndSystemState::Get() {
    return g_state.Get();
}
