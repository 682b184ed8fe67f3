#pragma once

#include <wavpack/wavpack.h>

#include <memory>

struct WavpackDecoderCloser {
    void operator()(WavpackContext* context) const { WavpackCloseFile(context); }
};

/// Owns a context of the WavPack library.
using WavpackDecoder = std::unique_ptr<WavpackContext, WavpackDecoderCloser>;
