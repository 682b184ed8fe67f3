#pragma once

#include "foundation/contracts/VTProcessRecord.h"
#include "foundation/system/VTSharedMemory.h"
#include "foundation/text/VTString.h"

/// This module's view of the process record. Every folder ends with a backslash, or is empty when it is not known.
class VTProcessInfo {
public:
    static VTProcessInfo& GetInstance();

    /// Opens the record, and fills it when no other module has.
    VTProcessInfo();

    /// Null when the shared memory could not be had.
    VTProcessRecord* GetRecord() const { return static_cast<VTProcessRecord*>(m_memory.GetView()); }

    /// The folder of the running program.
    VTString GetProgramFolder() const;
    VTString GetInstallFolder() const { return Read(&VTProcessRecord::installFolder); }
    /// The folder that holds "Data".
    VTString GetDataBaseFolder() const { return Read(&VTProcessRecord::dataBaseFolder); }
    /// Where sibling modules are loaded from.
    VTString GetSiblingFolder() const { return Read(&VTProcessRecord::moduleFolder); }
    /// The user's, or that of a portable installation.
    VTString GetApplicationDataFolder() const { return Read(&VTProcessRecord::appDataFolder); }

private:
    VTString Read(VTProcessRecord::Path VTProcessRecord::*field) const;
    void InitializeRecord(VTProcessRecord& record) const;

    VTSharedMemory m_memory;
};

/// The user's application-data folder as the shell names it, with a backslash; empty when the shell fails.
VTString GetShellAppDataFolder();
/// The same in its normal form.
VTString GetAppDataFolder();
