// The stand-in for the player's tools module: the services object and the export that hands it out.

#include <atomic>

#include "foundation/contracts/IVTTools.h"
#include "foundation/system/VTModuleHandle.h"
#include "foundation/text/Log.h"
#include "standins/tools/CallRecord.h"
#include "standins/tools/DateParser.h"
#include "standins/tools/FileSystemService.h"
#include "standins/tools/GzipDecompressor.h"
#include "standins/tools/Language.h"
#include "standins/tools/Logger.h"
#include "standins/tools/MainThreadMessages.h"
#include "standins/tools/PopupList.h"
#include "standins/tools/ProductInfo.h"
#include "standins/tools/Services.h"
#include "standins/tools/SettingsSection.h"
#include "standins/tools/Skin.h"
#include "standins/tools/StringServices.h"
#include "standins/tools/UIServices.h"
#include "standins/tools/WindowServices.h"

namespace {

void LogClient(const wchar_t* source, HMODULE client) {
    Log(source, L"%s", GetModulePath(client).AfterLastOf(L"\\"));
}

// The getters pass `create` on to `Service`, which keeps the shared objects until
// `DestroyServices`. Settings sections and decompressors are different: each call makes a new one,
// and no pointer to it is kept here.
class Tools final : public IVTTools {
public:
    void Initialize(bool /*flag*/, HMODULE client) override {
        // Pairs with the decrement in `Uninitialize`; a client that initialises twice has to
        // uninitialise twice.
        ++m_clients;
        RecordCall(L"Initialize", client);
        // Clients only ever ask for a logger that exists.
        if (Logger::IsWanted()) GetLogger(/*create=*/true);
        // Workers post from their own threads, so the manager and its window are made now, on the main thread.
        MainThreadMessages::NoteMainThread();
        // Has to follow `NoteMainThread`, because the getter creates the manager only where
        // `IsMainThread` holds.
        GetMainThreadMessageManager(/*create=*/true);
        LogClient(L"Tools::Initialize", client);
    }

    void Uninitialize(bool /*flag*/, HMODULE client) override {
        // Logging and recording come before the count drops, since the last client's call destroys
        // the services and the logger is one of them.
        LogClient(L"Tools::Uninitialize", client);
        RecordCall(L"Uninitialize", client);
        // Tests the result of the atomic decrement itself, so just one caller sees zero. With two
        // clients the count goes from 2 to 1 and the services stay; the next call reaches 0 and
        // destroys them.
        if (--m_clients == 0) DestroyServices();
    }

    void ModuleExit(HMODULE client) override {
        LogClient(L"Tools::ModuleExit", client);
        RecordCall(L"ModuleExit", client);
    }
    void ProductInfoLoaded(int /*reserved*/) override { Log(L"Tools::ProductInfoLoaded", L"Ready"); }
    void OnInstallPathSet() override {}

    IVTStringServices* GetStringServices(bool create) override { return Service<StringServices>(create); }
    IVTLanguage* GetLanguage(bool create) override { return Service<Language>(create); }
    IVTSkin* GetSkin(bool create) override { return Service<Skin>(create); }
    IVTProductInfo* GetProductInfo(bool create) override { return Service<ProductInfo>(create); }
    IVTLogger* GetLogger(bool create) override { return Service<Logger>(create); }
    IVTUIServices* GetUIServices(bool create) override { return Service<UIServices>(create); }
    IVTMainThreadMessageManager* GetMainThreadMessageManager(bool create) override {
        // Off the main thread `create` is turned into false, so a worker gets the manager that
        // exists already and cannot cause its window to be made on the wrong thread.
        return Service<MainThreadMessages>(create && MainThreadMessages::IsMainThread());
    }
    IVTDateParser* GetDateParser(bool create) override { return Service<DateParser>(create); }
    IVTFileSystemService* GetFileSystemService(bool create) override { return Service<FileSystemService>(create); }
    IVTWindowServices* GetWindowServices(bool create) override { return Service<WindowServices>(create); }
    IVTSettingsSection* OpenSettings(const wchar_t* path, int, int) override { return new SettingsSection(path); }
    IVTGzipDecompressor* CreateGzipDecompressor() override { return new GzipDecompressor; }
    IVTPopupList* GetPopupList(bool create) override { return Service<PopupList>(create); }
    void AddPopup(HWND popup) override { Service<PopupList>(/*create=*/true)->Add(popup); }

private:
    std::atomic<int> m_clients = 0;
};

// Initialised at compile time, so the export can hand it out even while other static objects are
// still being constructed.
constinit Tools g_tools;

}  // namespace

extern "C" __declspec(dllexport) IVTTools* GetVTToolsDLL(int version) {
    // Refused before anything is set, so a caller with another interface version leaves the
    // current tools as they were.
    if (version != kToolsInterfaceVersion) return nullptr;
    // Our own copy of the foundation finds the services through this, as the plug-in's does.
    SetCurrentTools(&g_tools);
    return &g_tools;
}
