#pragma once

#include <wavpack/wavpack.h>

#include "foundation/contracts/IVTReader.h"
#include "plugin/playback/WavpackDecoder.h"

/// What the input source and the file information share: the correction file's reader, and the stream callbacks
/// through which the WavPack library reads the host's readers.
class CDecoderCommon {
public:
    CDecoderCommon();
    CDecoderCommon(const CDecoderCommon&) = delete;
    CDecoderCommon& operator=(const CDecoderCommon&) = delete;

protected:
    ~CDecoderCommon() = default;

    /// A decoder over `reader` and the correction reader, when there is one; null when the library takes neither.
    WavpackDecoder OpenDecoder(IVTReader* reader, int flags);

    /// The ".wvc" file's reader; null when none is used.
    VTOwned<IVTReader> m_correctionReader;
    /// The library keeps a pointer to it for the life of each decoder.
    WavpackStreamReader64 m_streamCallbacks;
};
