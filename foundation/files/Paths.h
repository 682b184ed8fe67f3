#pragma once

#include "foundation/files/VTFileName.h"
#include "foundation/text/VTString.h"

/// Splits a name: "c:\Music\Song.WV" gives "C:", "\Music\", "Song" and "wv"; "http://host/a/Song.MP3?x=1" gives
/// "http://", "host/a/", "Song" and "MP3". Only three or four units make a URL's extension.
/// Any pointer may be null. A part that a local name does not have may be left as it was, so pass empty texts.
void SplitPath(const VTFileName& fileName, VTString* drive, VTString* directory, VTString* baseName,
               VTString* extension);

/// The drive and the folder of a text that has not been parsed as a file name yet.
VTString GetPathDrive(const wchar_t* text);
VTString GetPathFolder(const wchar_t* text);

/// Removes a leading "file://" or "file://localhost" and tells whether there was one.
bool RemoveFileURLPrefix(VTString& text);

/// Turns "file:///C:/My%20Music" into "C:\My Music" and leaves any other text alone.
void ResolveFileURL(VTString& text);

/// When the text begins with "(Install Drive):", puts the installation folder's drive in its place and answers true.
bool ReplaceInstallDrive(VTString& text);

/// "C:\Song.wv" becomes "C:\Song (1).wv", and that becomes "C:\Song (2).wv".
void IncrementFileNameNumber(VTString& fileName);

/// The absolute form of a path; empty on failure and when it does not fit MAX_PATH.
VTString GetFullPath(const VTString& path);

/// Whether the text contains "://".
bool IsURL(const wchar_t* text);

/// Whether the text stands for one of the host's own items, which are not files.
bool IsSpecialItem(const wchar_t* text);

/// False for an empty text, a URL, a special item and a name on a numbered volume, such as "(0x1234ABCD):\a.wv".
bool IsLocalFile(const wchar_t* text);
