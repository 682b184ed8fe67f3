// Answers the exports of every kind of sibling module, and notes each call.

#include "foundation/Win32.h"

#include <mutex>
#include <string>
#include <vector>

#include "foundation/contracts/IVTImageAppDLL.h"
#include "foundation/contracts/IVTTools.h"
#include "tests/foundation/sibling/FakeSiblingBehaviour.h"

namespace {

// Held by Note, FakeSiblingConfigure and FakeSiblingCall while they work on the list of calls, so
// that calls noted from several threads at once do not corrupt it.
std::mutex g_mutex;
// One text per noted call, oldest first. FakeSiblingCall hands out pointers into these strings, so
// a pointer is good until the list changes.
std::vector<std::wstring> g_calls;
FakeSiblingBehaviour g_behaviour;

// Takes the finished text by value and moves it in, so the formatting is done before the lock is
// taken. The mutex is not recursive: a caller that already holds it must not call this.
void Note(std::wstring call) {
    const std::scoped_lock lock(g_mutex);
    g_calls.push_back(std::move(call));
}

std::wstring Flag(bool flag) {
    return flag ? L"1" : L"0";
}

/// The client of a loader without an application object is the test program.
std::wstring Client(HMODULE client) {
    // GetModuleHandleW(nullptr) gives the module of the running program even when it is called
    // from inside a DLL, so "program" stands for the test program and not for this library.
    return client == GetModuleHandleW(nullptr) ? L"program" : client ? L"other" : L"null";
}

class Tools final : public IVTTools {
public:
    // Initialize(true, nullptr) is noted as "Tools::Initialize(1, null)". Tests compare these
    // texts, so the format is part of the contract.
    void Initialize(bool flag, HMODULE client) override {
        Note(L"Tools::Initialize(" + Flag(flag) + L", " + Client(client) + L")");
    }
    void Uninitialize(bool flag, HMODULE client) override {
        Note(L"Tools::Uninitialize(" + Flag(flag) + L", " + Client(client) + L")");
    }
    void ModuleExit(HMODULE client) override { Note(L"Tools::ModuleExit(" + Client(client) + L")"); }
    // The number passed in is dropped, so the note cannot tell one value from another.
    void ProductInfoLoaded(int) override { Note(L"Tools::ProductInfoLoaded"); }
    // The getters from here on give null and leave no note, so a loader that asks for a service
    // does not change the list a test compares.
    IVTStringServices* GetStringServices(bool) override { return nullptr; }
    IVTLanguage* GetLanguage(bool) override { return nullptr; }
    IVTSkin* GetSkin(bool) override { return nullptr; }
    IVTProductInfo* GetProductInfo(bool) override { return nullptr; }
    IVTLogger* GetLogger(bool) override { return nullptr; }
    IVTUIServices* GetUIServices(bool) override { return nullptr; }
    IVTMainThreadMessageManager* GetMainThreadMessageManager(bool) override { return nullptr; }
    IVTDateParser* GetDateParser(bool) override { return nullptr; }
    IVTFileSystemService* GetFileSystemService(bool) override { return nullptr; }
    IVTWindowServices* GetWindowServices(bool) override { return nullptr; }
    IVTSettingsSection* OpenSettings(const wchar_t*, int, int) override { return nullptr; }
    IVTGzipDecompressor* CreateGzipDecompressor() override { return nullptr; }
    void OnInstallPathSet() override {}
    IVTPopupList* GetPopupList(bool) override { return nullptr; }
    void AddPopup(HWND) override {}
};

/// The image, player and television modules' interface; only the image module's has more, which is not called.
class Module final : public IVTImageAppDLL {
public:
    // The name becomes the prefix of the notes, which tells the three instances of this one class
    // apart.
    explicit Module(const wchar_t* name) : m_name(name) {}

    void Initialize(bool flag) override { Note(m_name + L"::Initialize(" + Flag(flag) + L")"); }
    void Uninitialize(bool flag) override { Note(m_name + L"::Uninitialize(" + Flag(flag) + L")"); }
    IVTCanvas* CreateCanvas() override {
        Note(m_name + L"::CreateCanvas");
        return nullptr;
    }
    IVTFontFactory* GetFontFactory() override {
        Note(m_name + L"::GetFontFactory");
        return nullptr;
    }

private:
    std::wstring m_name;
};

// Static objects of the library: the getters hand out plain addresses that stay good until the
// library is unloaded, and a caller must not delete them.
Tools g_tools;
Module g_image(L"Image");
Module g_player(L"Player");
Module g_television(L"Television");

}  // namespace

// C linkage keeps the exported names undecorated, so that they can be looked up by their plain
// text.
#define FAKE_EXPORT extern "C" __declspec(dllexport)

// The behaviour is copied, so the caller's struct may go away afterwards. The pointer must not be
// null. Clearing the list also ends the life of the texts that FakeSiblingCall gave out.
FAKE_EXPORT void FakeSiblingConfigure(const FakeSiblingBehaviour* behaviour) {
    const std::scoped_lock lock(g_mutex);
    g_behaviour = *behaviour;
    g_calls.clear();
}

/// Null past the last call.
FAKE_EXPORT const wchar_t* FakeSiblingCall(int index) {
    const std::scoped_lock lock(g_mutex);
    // With two calls noted, 0 and 1 give their texts and 2 gives null, which ends the loop in
    // FakeSibling::Calls. Copy the text before another call is noted.
    return index < static_cast<int>(g_calls.size()) ? g_calls[index].c_str() : nullptr;
}

FAKE_EXPORT IVTTools* GetVTToolsDLL(int version) {
    // Noted before the answer is chosen, so a getter set to give null still shows up as called.
    Note(L"GetVTToolsDLL(" + std::to_wstring(version) + L")");
    return g_behaviour.toolsGetterGivesNull ? nullptr : &g_tools;
}

FAKE_EXPORT IVTImageAppDLL* GetVTImageAppDLL() {
    Note(L"GetVTImageAppDLL");
    return g_behaviour.imageGetterGivesNull ? nullptr : &g_image;
}

// The player and television getters have no switch in FakeSiblingBehaviour and so cannot be made
// to give null.
FAKE_EXPORT IVTSiblingModule* GetVTPlayerDLL() {
    Note(L"GetVTPlayerDLL");
    return &g_player;
}

FAKE_EXPORT IVTSiblingModule* GetVTTelevisionDLL() {
    Note(L"GetVTTelevisionDLL");
    return &g_television;
}

// The reader and disc exports are plain functions with no object behind them, so the note carries
// the export's own name.
FAKE_EXPORT void VTReaderInitialize(bool flag) {
    Note(L"VTReaderInitialize(" + Flag(flag) + L")");
}

FAKE_EXPORT void VTReaderUninitialize(bool flag) {
    Note(L"VTReaderUninitialize(" + Flag(flag) + L")");
}

FAKE_EXPORT void VTDiscInitialize(bool flag) {
    Note(L"VTDiscInitialize(" + Flag(flag) + L")");
}

FAKE_EXPORT void VTDiscUninitialize(bool flag) {
    Note(L"VTDiscUninitialize(" + Flag(flag) + L")");
}

FAKE_EXPORT void* CreateGenericReaderDLL(const wchar_t* path) {
    // The path goes into the text as it stands and must not be null.
    Note(std::wstring(L"CreateGenericReaderDLL(") + path + L")");
    return nullptr;
}
