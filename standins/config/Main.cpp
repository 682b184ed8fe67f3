// A stand-in for the player's settings page: it starts as the plug-in does, shows the plug-in's configuration dialog
// and runs its message loop until the dialog has closed.

#include "foundation/Win32.h"

#include "plugin/app/CInCorvelApp.h"
#include "plugin/config/CConfigDialog.h"

namespace {

constexpr int kExitFailed = 1;

class ConfigProgram final : public CInCorvelApp {
public:
    /// The tools module and the player's product information, as the plug-in loads them.
    bool InitInstance() override {
        if (CInCorvelApp::InitInstance()) return true;
        SetExitCode(kExitFailed);
        return false;
    }

    void Run() override {
        CConfigDialog dialog;
        if (!dialog.Create({}, {}, /*topLevel=*/false, /*show=*/true)) {
            SetExitCode(kExitFailed);
            return;
        }
        // The dialog sees every message first, for Enter and Esc.
        MSG message;
        while (dialog.IsWindow() && GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (dialog.PreTranslateMessage(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE module, HINSTANCE previous, wchar_t* commandLine, int showCommand) {
    ConfigProgram program;
    return program.WinMain(module, previous, commandLine, showCommand);
}
