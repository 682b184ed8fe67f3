#pragma once

#include "foundation/Win32.h"

class IVTDateParser;
class IVTFileSystemService;
class IVTGzipDecompressor;
class IVTLanguage;
class IVTLogger;
class IVTMainThreadMessageManager;
class IVTPopupList;
class IVTProductInfo;
class IVTSettingsSection;
class IVTSkin;
class IVTStringServices;
class IVTUIServices;
class IVTWindowServices;

/// The version that we ask of the tools module's export `GetVTToolsDLL`.
inline constexpr int kToolsInterfaceVersion = 200048;

/// The services object of the player's tools module.
///
/// Each `Get...` creates its service when `create` is set and otherwise answers only one that exists. The module keeps
/// owning it. Null means that the service is absent, and the caller falls back.
///
/// Arguments named `reserved`, here and in the services, are the module's own; we always pass their defaults.
class IVTTools {
public:
    virtual void Initialize(bool flag, HMODULE client) = 0;
    /// The last call before the module is freed.
    virtual void Uninitialize(bool flag, HMODULE client) = 0;
    /// Announces that `client` is going away, while every module is still loaded.
    virtual void ModuleExit(HMODULE client) = 0;
    virtual void ProductInfoLoaded(int reserved = 0) = 0;
    virtual IVTStringServices* GetStringServices(bool create) = 0;
    virtual IVTLanguage* GetLanguage(bool create) = 0;
    virtual IVTSkin* GetSkin(bool create) = 0;
    virtual IVTProductInfo* GetProductInfo(bool create) = 0;
    virtual IVTLogger* GetLogger(bool create) = 0;
    virtual IVTUIServices* GetUIServices(bool create) = 0;
    virtual IVTMainThreadMessageManager* GetMainThreadMessageManager(bool create) = 0;
    virtual IVTDateParser* GetDateParser(bool create) = 0;
    virtual IVTFileSystemService* GetFileSystemService(bool create) = 0;
    virtual IVTWindowServices* GetWindowServices(bool create) = 0;
    /// A section that the caller owns, or null.
    virtual IVTSettingsSection* OpenSettings(const wchar_t* path, int reserved1 = 0, int reserved2 = 0) = 0;
    /// A decompressor that the caller owns, or null.
    virtual IVTGzipDecompressor* CreateGzipDecompressor() = 0;
    virtual void OnInstallPathSet() = 0;
    virtual IVTPopupList* GetPopupList(bool create) = 0;
    virtual void AddPopup(HWND popup) = 0;

protected:
    ~IVTTools() = default;
};

/// The services object: null until the loader has started the tools module, and again once it has freed it.
IVTTools* CurrentTools();
void SetCurrentTools(IVTTools* tools);

/// One service, or null when it or the whole module is absent: `ToolsService(&IVTTools::GetLogger, /*create=*/false)`.
template <class Service>
Service* ToolsService(Service* (IVTTools::*getter)(bool), bool create) {
    IVTTools* tools = CurrentTools();
    return tools ? (tools->*getter)(create) : nullptr;
}
