#pragma once

#include "foundation/contracts/IVTGzipDecompressor.h"

/// Decodes gzip data, members one after another included, with zlib. A stream that is damaged, or that ends before
/// its last member does, reads as a negative count from then on.
class GzipDecompressor final : public VTDeletable<IVTGzipDecompressor> {
public:
    IVTGzipStream* OpenFile(const wchar_t* path) override;
    IVTGzipStream* OpenBuffer(const void* data, int length) override;
};
