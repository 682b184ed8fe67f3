#include "foundation/Win32.h"

#include "plugin/app/CInCorvelApp.h"

namespace {

/// Built before the library's other statics and so destroyed after them: they may ask it for the module handle.
[[gnu::init_priority(200)]] CInCorvelApp g_app;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved) {
    VTApp* app = GetCurrentApp();
    return app && app->DllMain(module, reason, reserved);
}
