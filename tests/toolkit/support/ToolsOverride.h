/*
 * Puts itself in place of the current tools object for as long as it lives and forwards calls to
 * the one it found. The four public pointers replace single services: a getter answers the pointer
 * if it is set and asks the real tools otherwise. The constructor and destructor change shared
 * state, so nested overrides must end in the reverse order of their making.
 */
#pragma once

#include "foundation/contracts/IVTTools.h"

/// Stands in for the tools module while it lives, handing out the real one's services except those that are set.
class ToolsOverride final : public IVTTools {
public:
    // The real tools are read before this object takes their place; otherwise `m_real` would point
    // here and each forwarded call would come back without end.
    ToolsOverride() : m_real(CurrentTools()) { SetCurrentTools(this); }
    // A copy would put the real tools back at its own end, while the first override still lives.
    ToolsOverride(const ToolsOverride&) = delete;
    ToolsOverride& operator=(const ToolsOverride&) = delete;
    ~ToolsOverride() { SetCurrentTools(m_real); }

    // Null leaves the service to the real tools. The pointers are not owned, and a test may set or
    // clear them at any time during the override's life.
    IVTSkin* skin = nullptr;
    IVTUIServices* uiServices = nullptr;
    IVTLanguage* language = nullptr;
    IVTMainThreadMessageManager* mainThreadMessages = nullptr;

    void Initialize(bool flag, HMODULE client) override { m_real->Initialize(flag, client); }
    void Uninitialize(bool flag, HMODULE client) override { m_real->Uninitialize(flag, client); }
    void ModuleExit(HMODULE client) override { m_real->ModuleExit(client); }
    void ProductInfoLoaded(int reserved) override { m_real->ProductInfoLoaded(reserved); }
    IVTStringServices* GetStringServices(bool create) override { return m_real->GetStringServices(create); }
    // With a replacement set, `create` has no effect and the real service is not asked for.
    IVTLanguage* GetLanguage(bool create) override { return language ? language : m_real->GetLanguage(create); }
    IVTSkin* GetSkin(bool create) override { return skin ? skin : m_real->GetSkin(create); }
    IVTProductInfo* GetProductInfo(bool create) override { return m_real->GetProductInfo(create); }
    IVTLogger* GetLogger(bool create) override { return m_real->GetLogger(create); }
    IVTUIServices* GetUIServices(bool create) override {
        return uiServices ? uiServices : m_real->GetUIServices(create);
    }
    IVTMainThreadMessageManager* GetMainThreadMessageManager(bool create) override {
        return mainThreadMessages ? mainThreadMessages : m_real->GetMainThreadMessageManager(create);
    }
    IVTDateParser* GetDateParser(bool create) override { return m_real->GetDateParser(create); }
    IVTFileSystemService* GetFileSystemService(bool create) override { return m_real->GetFileSystemService(create); }
    IVTWindowServices* GetWindowServices(bool create) override { return m_real->GetWindowServices(create); }
    IVTSettingsSection* OpenSettings(const wchar_t* path, int reserved1, int reserved2) override {
        return m_real->OpenSettings(path, reserved1, reserved2);
    }
    IVTGzipDecompressor* CreateGzipDecompressor() override { return m_real->CreateGzipDecompressor(); }
    void OnInstallPathSet() override { m_real->OnInstallPathSet(); }
    IVTPopupList* GetPopupList(bool create) override { return m_real->GetPopupList(create); }
    void AddPopup(HWND popup) override { m_real->AddPopup(popup); }

private:
    IVTTools* m_real;
};
