#pragma once

#include "foundation/Win32.h"

#include "foundation/text/VTString.h"

/// Has the shell start a program, a document or a URL, and does not wait for it. True when it started.
bool RunProgram(const VTString& file);

/// `RunProgram`, with "http://" in front of a text that names no scheme.
bool OpenURL(const VTString& text);

/// The file name, without its folder, of the program that owns the window; empty when it is not found.
VTString GetWindowProcessName(HWND window);
