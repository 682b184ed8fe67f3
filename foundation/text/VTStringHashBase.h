#pragma once

#include <cstdint>

/// The hash of texts that are compared without regard to case.
struct VTStringHashBase {
    /// 0 for a null or empty text.
    static uint64_t Hash(const wchar_t* text);
};
