#pragma once

#include "foundation/text/VTString.h"

// The folders that the player's modules share. Each ends with a backslash.

/// The product's own folder, or "Vantrel\Generic" under the application data.
VTString GetGenericFolder();

/// The user's temporary folder from the settings, or else "Temp" in the generic folder. It is created when it is
/// missing; a set folder that cannot be created is forgotten.
VTString GetTempFolder();

/// "Data" in the data base folder, or in the installation folder.
VTString GetDataFolder();

/// The places that `FindArtFile` searches.
enum class ArtKind { Art = 3, DefaultWebpages = 7, CustomWebpages = 8 };

/// The first existing file of that name in the custom and then the default folders of its kind; empty when there is
/// none. "image:" in front of a name tries the picture types in turn, each first in the user's language.
VTString FindArtFile(const VTString& name, ArtKind kind);

/// A name in the folder (or the temporary folder) that no file has yet: "prefix - thread.extension", numbered when
/// that is taken. The file is not created, so another process may still take the name first.
VTString MakeTempFileName(const VTString& prefix, const VTString& extension, const VTString& folder);
