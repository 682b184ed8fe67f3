#pragma once

#include "foundation/Win32.h"

// The calls that clients have made to the services object, in order, for tests to read. Each is a line of the call's
// name and the client's file name, as in "Initialize in_corvel.dll".

void RecordCall(const wchar_t* call, HMODULE client);

/// Copies the record, as much as fits with a terminator, and returns its whole length.
int CopyCallRecord(wchar_t* out, int room);

void ClearCallRecord();
