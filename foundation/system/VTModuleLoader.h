#pragma once

#include "foundation/Win32.h"

#include <array>

#include "foundation/containers/VTScopedLock.h"
#include "foundation/contracts/Deletable.h"
#include "foundation/contracts/IVTCanvas.h"
#include "foundation/contracts/IVTImageAppDLL.h"
#include "foundation/contracts/IVTReader.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/system/VTModuleHandle.h"
#include "foundation/text/VTString.h"

/// The player's libraries that work beside this one. The loader has one entry for each.
enum class SiblingModule { Tools = 0, Image = 1, Reader = 2, Player, Disc, Further, Television };

/// The module's file name; empty for one that we never load ourselves.
VTString GetSiblingModuleName(SiblingModule type);

/// Finds, starts, stops and frees the sibling modules.
class VTModuleLoader {
public:
    static VTModuleLoader& GetInstance();

    VTModuleLoader() = default;
    VTModuleLoader(const VTModuleLoader&) = delete;
    VTModuleLoader& operator=(const VTModuleLoader&) = delete;
    /// Stops what is still loaded, without the tools module's farewell, and frees whatever that leaves behind.
    ~VTModuleLoader();

    /// Loads and starts a module, unless the entry holds one already. A relative name is looked for in the player's
    /// folder and then in its "x64"; only when that folder is unknown does Windows search for it.
    bool LoadModule(const VTString& fileName, SiblingModule type);
    bool LoadReader(const VTString& folder = {}) { return LoadFrom(folder, SiblingModule::Reader); }
    bool LoadImage(const VTString& folder = {}) { return LoadFrom(folder, SiblingModule::Image); }
    bool LoadTools(const VTString& folder = {}) { return LoadFrom(folder, SiblingModule::Tools); }

    /// Stops and frees every module, the tools module last. With `moduleExit`, that one is told first that we leave.
    void UnloadAll(bool moduleExit);

    const VTModuleHandle& GetHandle(SiblingModule type) const { return m_entries[Index(type)].handle; }
    /// Null until the image module is loaded.
    IVTImageAppDLL* GetImageModule() const;

private:
    struct Entry {
        VTModuleHandle handle;
        /// Passed to the module's start and stop calls.
        bool flag = false;
        /// Of the image, player and television modules.
        IVTSiblingModule* object = nullptr;
    };

    static constexpr size_t Index(SiblingModule type) { return static_cast<size_t>(type); }

    bool LoadFrom(VTString folder, SiblingModule type);
    /// False when the module lacks its interface.
    bool Start(SiblingModule type);
    bool StartTools(const Entry& entry);
    void Stop(SiblingModule type);

    VTCriticalSection m_lock;
    std::array<Entry, static_cast<size_t>(SiblingModule::Television) + 1> m_entries;
    IVTTools* m_tools = nullptr;
};

/// `CurrentTools()`; with `load`, the tools module is loaded first when there is no services object yet.
IVTTools* GetTools(bool load);

// These load their module on first use, and give null without it.
VTOwned<IVTCanvas> CreateCanvas();
IVTFontFactory* GetFontFactory();
VTOwned<IVTReader> CreateGenericReader(const wchar_t* path);

/// Has the tools module load what it knows of the player. A failure is shown to the user in a message box.
bool LoadProductInformation(const wchar_t* product);
