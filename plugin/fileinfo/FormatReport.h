#pragma once

#include <cstdint>

#include "foundation/text/VTString.h"

/// What the WavPack library reports of a file's format, for the texts below.
struct WavpackFormat {
    /// The library's mode bits.
    int mode = 0;
    int version = 0;
    double ratio = 0;
    uint32_t sampleRate = 0;
    int bitsPerSample = 0;
    int channels = 0;
};

/// The field "Compression", such as " Hybrid (Lossy) / FV 5  / High".
VTString CompressionText(int mode, int version);

/// The lines of the information text that describe the format, ending in a blank line.
VTString FormatReport(const WavpackFormat& format);
