#pragma once

#include "foundation/Win32.h"

#include "foundation/text/VTString.h"

/// Has the shell start a program, a document or a URL, and does not wait for it. True when it started.
///
/// A failure is logged, and the shell may show its own message about it; this function shows none, and the caller tells
/// the user in its own words.
bool RunProgram(const VTString& file);

/// `RunProgram` of `WithDefaultScheme`(text).
bool OpenURL(const VTString& text);

/// The text, with "http://" in front when it has no "://" anywhere.
VTString WithDefaultScheme(const VTString& text);

/// The file name, without its folder, of the program that owns the window; empty when it is not found.
VTString GetWindowProcessName(HWND window);
