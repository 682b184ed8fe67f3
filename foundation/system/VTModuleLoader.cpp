#include "foundation/system/VTModuleLoader.h"

#include <utility>

#include "foundation/system/VTApp.h"
#include "foundation/system/VTLazySingleton.h"
#include "foundation/system/VTProcessInfo.h"

namespace {

using enum SiblingModule;

struct ModuleKind {
    const wchar_t* fileName = nullptr;
    /// The export that hands out an `IVTSiblingModule`.
    const char* getter = nullptr;
    /// The export that stops a module which has no interface.
    const char* stop = nullptr;
};

/// In the order of `SiblingModule`.
constexpr ModuleKind kKinds[] = {
    {.fileName = CORVEL_TOOLS_MODULE},
    {.fileName = L"VTImage.dll", .getter = "GetVTImageAppDLL"},
    {.fileName = L"VTReader.dll", .stop = "VTReaderUninitialize"},
    {.getter = "GetVTPlayerDLL"},
    {.stop = "VTDiscUninitialize"},
    {},
    {.getter = "GetVTTelevisionDLL"},
};

/// The other modules may need the tools module up to their end.
constexpr SiblingModule kUnloadOrder[] = {Disc, Player, Television, Further, Image, Reader, Tools};
static_assert(std::size(kKinds) == std::size(kUnloadOrder));
/// What the loader's end frees when a module is still held after the unload.
constexpr SiblingModule kReleaseOrder[] = {Television, Further, Disc, Player, Tools, Image, Reader};
static_assert(std::size(kKinds) == std::size(kReleaseOrder));

constinit VTLazySingleton<VTModuleLoader> g_loader;

const ModuleKind& KindOf(SiblingModule type) {
    return kKinds[static_cast<size_t>(type)];
}

bool IsAbsolute(std::wstring_view name) {
    return name.starts_with(LR"(\\)") || (!name.empty() && name.substr(1).starts_with(LR"(:\)"));
}

bool FindAndLoad(VTModuleHandle& handle, const VTString& name) {
    const auto loadPath = [&](const VTString& path) {
        return VTLoadLibrary(handle, path.GetText(), LOAD_WITH_ALTERED_SEARCH_PATH);
    };
    if (IsAbsolute(name.View())) return loadPath(name);

    const VTString folder = VTProcessInfo::GetInstance().GetSiblingFolder();
    if (folder.IsEmpty()) return VTLoadLibrary(handle, name.GetText());
    return loadPath(folder + name) || loadPath(folder + L"x64\\" + name);
}

void CallIfExported(const VTModuleHandle& handle, const char* name, bool flag) {
    if (auto* function = handle.Find<void(bool)>(name)) function(flag);
}

}  // namespace

VTString GetSiblingModuleName(SiblingModule type) {
    return static_cast<size_t>(type) < std::size(kKinds) ? KindOf(type).fileName : nullptr;
}

VTModuleLoader& VTModuleLoader::GetInstance() {
    return g_loader.Get();
}

VTModuleLoader::~VTModuleLoader() {
    UnloadAll(/*moduleExit=*/false);
    for (const SiblingModule type : kReleaseOrder) VTFreeLibrary(m_entries[Index(type)].handle);
}

bool VTModuleLoader::LoadFrom(VTString folder, SiblingModule type) {
    EnsureTrailingBackslash(folder);
    return LoadModule(folder + GetSiblingModuleName(type), type);
}

bool VTModuleLoader::LoadModule(const VTString& fileName, SiblingModule type) {
    if (Index(type) >= m_entries.size()) return false;

    const VTScopedLock lock(m_lock);
    VTModuleHandle& handle = m_entries[Index(type)].handle;
    if (!handle && FindAndLoad(handle, fileName) && !Start(type)) VTFreeLibrary(handle);
    return static_cast<bool>(handle);
}

bool VTModuleLoader::Start(SiblingModule type) {
    Entry& entry = m_entries[Index(type)];
    if (type == Tools) return StartTools(entry);

    if (const char* getter = KindOf(type).getter) {
        auto* getObject = entry.handle.Find<IVTSiblingModule*()>(getter);
        entry.object = getObject ? getObject() : nullptr;
        if (entry.object) entry.object->Initialize(entry.flag);
        return entry.object != nullptr;
    }

    CallIfExported(entry.handle, "VTReaderInitialize", entry.flag);
    CallIfExported(entry.handle, "VTDiscInitialize", m_entries[Index(Disc)].flag);
    return true;
}

bool VTModuleLoader::StartTools(const Entry& entry) {
    auto* getTools = entry.handle.Find<IVTTools*(int)>("GetVTToolsDLL");
    m_tools = getTools ? getTools(kToolsInterfaceVersion) : nullptr;
    if (!m_tools) return false;

    // Other threads read the services object without our lock, so they get it only once it has started.
    m_tools->Initialize(entry.flag, GetOwnModuleHandle());
    SetCurrentTools(m_tools);
    return true;
}

void VTModuleLoader::UnloadAll(bool moduleExit) {
    if (moduleExit && m_tools) m_tools->ModuleExit(GetOwnModuleHandle());
    for (const SiblingModule type : kUnloadOrder) Stop(type);
}

void VTModuleLoader::Stop(SiblingModule type) {
    const VTScopedLock lock(m_lock);
    Entry& entry = m_entries[Index(type)];
    if (!entry.handle) return;

    if (type == Tools) {
        m_tools->Uninitialize(entry.flag, GetOwnModuleHandle());
        m_tools = nullptr;
        SetCurrentTools(nullptr);
    } else if (entry.object) {
        std::exchange(entry.object, nullptr)->Uninitialize(entry.flag);
    } else if (const char* stop = KindOf(type).stop) {
        CallIfExported(entry.handle, stop, entry.flag);
    }
    VTFreeLibrary(entry.handle);
}

IVTImageAppDLL* VTModuleLoader::GetImageModule() const {
    return static_cast<IVTImageAppDLL*>(m_entries[Index(Image)].object);
}

IVTTools* GetTools(bool load) {
    if (load && !CurrentTools()) VTModuleLoader::GetInstance().LoadTools();
    return CurrentTools();
}

VTOwned<IVTCanvas> CreateCanvas() {
    VTModuleLoader& loader = VTModuleLoader::GetInstance();
    return VTOwned<IVTCanvas>(loader.LoadImage() ? loader.GetImageModule()->CreateCanvas() : nullptr);
}

IVTFontFactory* GetFontFactory() {
    VTModuleLoader& loader = VTModuleLoader::GetInstance();
    return loader.LoadImage() ? loader.GetImageModule()->GetFontFactory() : nullptr;
}

VTOwned<IVTReader> CreateGenericReader(const wchar_t* path) {
    VTModuleLoader& loader = VTModuleLoader::GetInstance();
    if (!loader.LoadReader()) return nullptr;
    auto* create = loader.GetHandle(Reader).Find<IVTReader*(const wchar_t*)>("CreateGenericReaderDLL");
    return VTOwned<IVTReader>(create ? create(path) : nullptr);
}
