#pragma once

#include "foundation/Win32.h"

#include "foundation/text/VTString.h"

struct Installation {
    /// Ends with a backslash; empty when no installation was found.
    VTString folder;
    bool portable = false;
};

/// The player's installation: the program's folder when "Portable.dat" lies there, else the registered one that holds
/// the program or this module, else the registered default.
Installation FindInstallPath(const VTString& programFolder, const VTString& moduleFolder,
                             HKEY registry = HKEY_LOCAL_MACHINE);
