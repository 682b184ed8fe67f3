#pragma once

#include "foundation/Win32.h"

#include <atomic>

#include "foundation/text/VTString.h"
#include "foundation/text/VTStringArray.h"
#include "foundation/text/VTStringMap.h"

/// The life of a program or a library. A module has one, which becomes the current application when it is built.
class VTApp {
public:
    VTApp();
    VTApp(const VTApp&) = delete;
    VTApp& operator=(const VTApp&) = delete;
    virtual ~VTApp();

    /// Starts a library at its first attach and ends it at its last detach. False refuses the attach.
    virtual bool DllMain(HINSTANCE module, DWORD reason, void* reserved);
    /// Starts, runs and ends a program; returns its exit code.
    virtual int WinMain(HINSTANCE module, HINSTANCE previous, const wchar_t* commandLine, int showCommand);
    /// The same for a console program.
    virtual int Main();

    virtual bool InitInstance() { return true; }
    /// Unregisters the module's window classes. It also follows a failed start, and then runs twice in a library.
    virtual bool ExitInstance();
    virtual void Run() {}
    virtual bool Reserved7() { return true; }
    virtual void Reserved8() {}
    virtual bool Reserved9() { return true; }

    HINSTANCE GetModule() const { return m_module; }
    int GetShowCommand() const { return m_showCommand; }
    /// The process's command line, from a library's first attach on.
    const VTStringArray& GetArguments() const { return m_arguments; }

    /// Notes a window class that was registered with `GetModule()`, for `ExitInstance` to unregister.
    void AddWindowClass(const VTString& name);

protected:
    void SetExitCode(int exitCode) { m_exitCode = exitCode; }
    /// For a derived application's own use.
    VTStringArray& GetSpareList() { return m_spareList; }

private:
    bool Attach(HINSTANCE module);
    int StartRunAndEnd(HINSTANCE module);

    HINSTANCE m_module = nullptr;
    int m_showCommand = 0;
    VTStringArray m_arguments;
    int m_exitCode = 0;
    VTStringUniqueList<> m_windowClasses;
    std::atomic<int> m_attachCount = 0;
    VTStringArray m_spareList;
};

/// The base of a library's application object.
class VTDllApp : public VTApp {};

/// Null in a module that has no application object.
VTApp* GetCurrentApp();

/// The current application's module; null, which Windows takes for the program, when there is none.
HINSTANCE GetOwnModuleHandle();
