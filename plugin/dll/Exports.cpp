#include <new>

#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/contracts/IVTReader.h"
#include "plugin/playback/InputSource.h"

/// A new input source over the host's reader factory; the host deletes it through its first slot. Null only when
/// memory has run out, since no exception may reach the host.
extern "C" __declspec(dllexport) IVTAudioInput* GetInputSource(IVTReaderFactory* factory) {
    return new (std::nothrow) InputSource(factory);
}
