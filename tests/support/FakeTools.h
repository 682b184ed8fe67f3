/*
 * Installs itself as the current tools on construction and puts the previous ones back on
 * destruction. In between, code that asks the current tools for a service gets whatever pointer
 * the test has stored in the matching member, or null. Derived fakes override single methods, as
 * FakeSettings does with OpenSettings.
 */
#pragma once

#include "foundation/contracts/IVTTools.h"

/// Takes the place of the tools module while it lives. Every service is absent until a test plugs one in.
class FakeTools : public IVTTools {
public:
    // Fakes can nest, since each remembers the one before it. They must be destroyed in reverse
    // order, or the pointer that is put back may belong to a fake that is already gone.
    FakeTools() : m_previous(CurrentTools()) { SetCurrentTools(this); }
    FakeTools(const FakeTools&) = delete;
    FakeTools& operator=(const FakeTools&) = delete;
    virtual ~FakeTools() { SetCurrentTools(m_previous); }

    // These pointers are borrowed: nothing here deletes them, so a plugged-in service must live as
    // long as it can be asked for.
    IVTStringServices* stringServices = nullptr;
    IVTLanguage* language = nullptr;
    IVTSkin* skin = nullptr;
    IVTProductInfo* productInfo = nullptr;
    IVTLogger* logger = nullptr;
    IVTUIServices* uiServices = nullptr;
    IVTMainThreadMessageManager* mainThreadMessages = nullptr;
    IVTDateParser* dateParser = nullptr;
    IVTFileSystemService* fileSystem = nullptr;
    IVTWindowServices* windowServices = nullptr;

    void Initialize(bool, HMODULE) override {}
    void Uninitialize(bool, HMODULE) override {}
    void ModuleExit(HMODULE) override {}
    void ProductInfoLoaded(int) override {}
    // The flag is ignored by this and the other getters, so asking never creates a service.
    IVTStringServices* GetStringServices(bool) override { return stringServices; }
    IVTLanguage* GetLanguage(bool) override { return language; }
    IVTSkin* GetSkin(bool) override { return skin; }
    IVTProductInfo* GetProductInfo(bool) override { return productInfo; }
    IVTLogger* GetLogger(bool) override { return logger; }
    IVTUIServices* GetUIServices(bool) override { return uiServices; }
    IVTMainThreadMessageManager* GetMainThreadMessageManager(bool) override { return mainThreadMessages; }
    IVTDateParser* GetDateParser(bool) override { return dateParser; }
    IVTFileSystemService* GetFileSystemService(bool) override { return fileSystem; }
    IVTWindowServices* GetWindowServices(bool) override { return windowServices; }
    IVTSettingsSection* OpenSettings(const wchar_t*, int, int) override { return nullptr; }
    IVTGzipDecompressor* CreateGzipDecompressor() override { return nullptr; }
    void OnInstallPathSet() override {}
    IVTPopupList* GetPopupList(bool) override { return nullptr; }
    void AddPopup(HWND) override {}

private:
    IVTTools* m_previous;
};
