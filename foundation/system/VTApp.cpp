#include "foundation/system/VTApp.h"

#include <exception>

#include "foundation/system/CommandLine.h"

namespace {

constinit VTApp* g_currentApp = nullptr;

}  // namespace

VTApp::VTApp() {
    g_currentApp = this;
}

VTApp::~VTApp() {
    if (g_currentApp == this) g_currentApp = nullptr;
}

bool VTApp::DllMain(HINSTANCE module, DWORD reason, void* /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH && ++m_attachCount == 1 && !Attach(module)) {
        ExitInstance();
        return false;
    }
    if (reason == DLL_PROCESS_DETACH && --m_attachCount == 0) ExitInstance();
    return true;
}

bool VTApp::Attach(HINSTANCE module) {
    m_module = module;
    try {
        SplitCommandLine(GetCommandLineW(), m_arguments);
        return InitInstance();
    } catch (const std::exception&) {
        // An exception that reached the system's loader would end the host.
        return false;
    }
}

int VTApp::WinMain(HINSTANCE module, HINSTANCE /*previous*/, const wchar_t* /*commandLine*/, int showCommand) {
    m_showCommand = showCommand;
    return StartRunAndEnd(module);
}

int VTApp::Main() {
    return StartRunAndEnd(GetModuleHandleW(nullptr));
}

int VTApp::StartRunAndEnd(HINSTANCE module) {
    m_module = module;
    if (InitInstance()) Run();
    ExitInstance();
    return m_exitCode;
}

bool VTApp::ExitInstance() {
    for (const auto& entry : m_windowClasses) UnregisterClassW(entry.key.GetText(), m_module);
    return true;
}

void VTApp::AddWindowClass(const VTString& name) {
    m_windowClasses.Add(name.GetText());
}

VTApp* GetCurrentApp() {
    return g_currentApp;
}

HINSTANCE GetOwnModuleHandle() {
    return g_currentApp ? g_currentApp->GetModule() : nullptr;
}
