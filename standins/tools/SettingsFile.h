#pragma once

#include "foundation/text/VTString.h"

// The values in "settings.ini" beside this module; a section is named by its key path. A file that we create is UTF-16,
// so that names and values keep every character. One that is written by hand needs that only for characters outside
// the ANSI code page.

/// The folder of this module, with its backslash.
VTString GetToolsFolder();

VTString ReadSetting(const wchar_t* section, const wchar_t* name, const wchar_t* defaultText = L"");

/// A null `text` deletes the value.
void WriteSetting(const wchar_t* section, const wchar_t* name, const wchar_t* text);
