#pragma once

#include <cstdint>

// The flags of `GetCPUFeatures`. Bit 0 is never set, so a caller that keeps the word can use it as its own mark.
inline constexpr int32_t kCpuMmx = 0x2;
inline constexpr int32_t kCpuSse = 0x4;
inline constexpr int32_t kCpuSse2 = 0x8;
inline constexpr int32_t kCpuSse3 = 0x10;
inline constexpr int32_t kCpuSsse3 = 0x20;
inline constexpr int32_t kCpuSse4a = 0x40;
inline constexpr int32_t kCpuSse41 = 0x80;
inline constexpr int32_t kCpuSse42 = 0x100;
inline constexpr int32_t kCpuAvx = 0x200;
inline constexpr int32_t kCpuAvx2 = 0x400;
inline constexpr int32_t kCpuLongMode = 0x1000;
/// One of Intel's low-power models that execute in order.
inline constexpr int32_t kCpuInOrder = 0x10000;

/// What the processor says about itself. A leaf that it does not have is all zero.
struct CPUReport {
    struct Leaf {
        uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
    };

    Leaf vendor;            ///< Leaf 0.
    Leaf features;          ///< Leaf 1.
    Leaf newerFeatures;     ///< Leaf 7.
    Leaf extendedFeatures;  ///< Leaf 0x80000001.
    /// XCR0: the registers that the operating system saves.
    uint64_t savedState = 0;
};

int32_t DecodeCPUFeatures(const CPUReport& report);
int32_t GetCPUFeatures();
