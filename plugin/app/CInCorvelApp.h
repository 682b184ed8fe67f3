#pragma once

#include "foundation/system/VTApp.h"

/// The plug-in's start and end. It refuses to load without the player's tools module and product information.
class CInCorvelApp : public VTDllApp {
public:
    bool InitInstance() override;
    /// Frees the sibling modules. Safe to repeat.
    bool ExitInstance() override;

    /// A failure has been shown to the user by the time this returns.
    virtual bool LoadToolsModule();
    virtual bool Reserved11() { return true; }
    virtual void Reserved12() {}
    virtual bool UsesToolsModule() { return true; }
};
