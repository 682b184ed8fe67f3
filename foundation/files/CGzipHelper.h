#pragma once

#include <cstdint>

#include "foundation/containers/VTByteBuffer.h"
#include "foundation/containers/VTPtrHolder.h"
#include "foundation/contracts/IVTGzipDecompressor.h"
#include "foundation/text/VTString.h"

/// Decodes gzip data with the tools module's decompressor. Without that module every call fails. Damaged or cut data
/// is a failure, never a shorter result.
class CGzipHelper {
public:
    /// Loads the tools module when needed.
    CGzipHelper();

    /// Replaces the contents of `out` by the decoded data; false, with `out` empty, when there is none. Data that
    /// decodes to more than `maxOutput` bytes, when that is above 0, fails as well: a few kilobytes can stand for
    /// gigabytes.
    bool DecompressBuffer(VTByteBuffer* out, const void* data, int32_t length, int64_t maxOutput = 0);

    /// Decodes the file into "target.tmp" and then puts that in the target's place; an empty target is the source.
    /// On failure the target stays as it was and no temporary file is left.
    bool DecompressFile(const VTString& source, VTString target);

private:
    VTPtrHolder<IVTGzipDecompressor> m_decompressor;
};
