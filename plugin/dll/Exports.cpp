#include <new>

#include "foundation/contracts/IVTAudioFileInfo.h"
#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/contracts/IVTReader.h"
#include "plugin/fileinfo/FileInfo.h"
#include "plugin/playback/InputSource.h"

namespace {

constexpr int kFileInfoGiven = 1;

}  // namespace

// The objects' constructors allocate too, so memory running out is caught around the whole construction.

/// A new input source over the host's reader factory; the host deletes it through its first slot. Null only when
/// memory has run out, since no exception may reach the host.
extern "C" __declspec(dllexport) IVTAudioInput* GetInputSource(IVTReaderFactory* factory) {
    try {
        return new InputSource(factory);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

/// Stores a new file-information object over the host's reader factory in `*out`; the host deletes it through its
/// first slot. 0 without a place to store it, or when memory has run out.
extern "C" __declspec(dllexport) int GetFileInfo(IVTReaderFactory* factory, IVTAudioFileInfo** out) {
    if (!out) return 0;
    try {
        *out = new FileInfo(factory);
    } catch (const std::bad_alloc&) {
        *out = nullptr;
        return 0;
    }
    return kFileInfoGiven;
}
