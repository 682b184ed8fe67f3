#pragma once

#include <string>

/// Writes a DSDIFF file of DSD64 stereo: two tones through a second-order sigma-delta modulator, which compresses
/// and decodes as real recordings do. False when the file cannot be written.
bool WriteDsdiff(const std::wstring& path, int seconds);
