#pragma once

// The one way to include windows.h. It turns many plain names into macros for their A or W forms, which would rename
// our own operations; those macros are removed here, and the code calls the W functions by name.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

// Needs windows.h first; declares BSTR and its functions.
#include <oleauto.h>

#undef CreateFont
#undef DeleteFile
#undef DispatchMessage
#undef DrawText
#undef GetClassName
#undef GetMonitorInfo
#undef LoadImage
#undef PostMessage
#undef SendMessage
