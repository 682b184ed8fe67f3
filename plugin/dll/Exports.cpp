#include <new>

#include "foundation/contracts/IVTAudioFileInfo.h"
#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/contracts/IVTReader.h"
#include "plugin/fileinfo/FileInfo.h"
#include "plugin/playback/InputSource.h"

namespace {

constexpr int kFileInfoGiven = 1;

}  // namespace

/// A new input source over the host's reader factory; the host deletes it through its first slot. Null only when
/// memory has run out, since no exception may reach the host.
extern "C" __declspec(dllexport) IVTAudioInput* GetInputSource(IVTReaderFactory* factory) {
    return new (std::nothrow) InputSource(factory);
}

/// Stores a new file-information object over the host's reader factory in `*out`; the host deletes it through its
/// first slot. 0 without a place to store it, or when memory has run out.
extern "C" __declspec(dllexport) int GetFileInfo(IVTReaderFactory* factory, IVTAudioFileInfo** out) {
    if (!out) return 0;
    *out = new (std::nothrow) FileInfo(factory);
    return *out ? kFileInfoGiven : 0;
}
