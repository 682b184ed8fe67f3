#include "foundation/contracts/IVTTools.h"

#include <atomic>

namespace {

constinit std::atomic<IVTTools*> g_tools = nullptr;

}  // namespace

IVTTools* CurrentTools() {
    return g_tools;
}

void SetCurrentTools(IVTTools* tools) {
    g_tools = tools;
}
