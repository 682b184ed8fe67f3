#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/contracts/IVTReader.h"
#include "plugin/playback/InputSource.h"

/// A new input source over the host's reader factory; the host deletes it through its first slot.
extern "C" __declspec(dllexport) IVTAudioInput* GetInputSource(IVTReaderFactory* factory) {
    return new InputSource(factory);
}
