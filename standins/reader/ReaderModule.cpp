// The stand-in for the player's reader module: readers for local files and for http and https.

#include "foundation/files/Paths.h"
#include "foundation/files/VTFile.h"
#include "foundation/files/VTFileName.h"
#include "standins/host/parts/FileReader.h"
#include "standins/reader/HttpReader.h"

extern "C" __declspec(dllexport) void VTReaderInitialize(bool /*flag*/) {}

extern "C" __declspec(dllexport) void VTReaderUninitialize(bool /*flag*/) {}

/// A reader for a plain path, a "file://" name, an http or https URL or any of these in the XMLFN form; null for any
/// other scheme. A reader of a missing file comes back closed.
extern "C" __declspec(dllexport) IVTReader* CreateGenericReaderDLL(const wchar_t* path) {
    const VTFileName name = VTFileName::Parsed(path);
    const VTString local = name.GetLocalPath();
    if (!IsURL(local.GetText())) return new FileReader(ExtendedLengthPath(local).GetText(), /*writable=*/false);
    if (!name.name.StartsWithNoCase(L"http://") && !name.name.StartsWithNoCase(L"https://")) return nullptr;
    return new HttpReader(name.name.GetText());
}
