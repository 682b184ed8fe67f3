#include "foundation/system/CPUFeatures.h"

#include <cpuid.h>
#include <immintrin.h>

#include <algorithm>

namespace {

using Leaf = CPUReport::Leaf;

constexpr uint32_t kVendorLeaf = 0;
constexpr uint32_t kFeaturesLeaf = 1;
constexpr uint32_t kNewerFeaturesLeaf = 7;
constexpr uint32_t kExtendedFeaturesLeaf = 0x80000001;
constexpr uint64_t kSseAndAvxState = 6;
constexpr uint32_t kInOrderFamily = 6;
constexpr uint32_t kInOrderModels[] = {0x1C, 0x26, 0x36};

struct FeatureBit {
    int32_t flag;
    Leaf CPUReport::*leaf;
    uint32_t Leaf::*word;
    uint32_t mask;
};

constexpr FeatureBit kFeatureBits[] = {
    {kCpuMmx, &CPUReport::features, &Leaf::edx, bit_MMX},
    {kCpuSse, &CPUReport::features, &Leaf::edx, bit_SSE},
    {kCpuSse2, &CPUReport::features, &Leaf::edx, bit_SSE2},
    {kCpuSse3, &CPUReport::features, &Leaf::ecx, bit_SSE3},
    {kCpuSsse3, &CPUReport::features, &Leaf::ecx, bit_SSSE3},
    {kCpuSse41, &CPUReport::features, &Leaf::ecx, bit_SSE4_1},
    {kCpuSse42, &CPUReport::features, &Leaf::ecx, bit_SSE4_2},
    {kCpuAvx, &CPUReport::features, &Leaf::ecx, bit_AVX},
    {kCpuAvx2, &CPUReport::newerFeatures, &Leaf::ebx, bit_AVX2},
    {kCpuSse4a, &CPUReport::extendedFeatures, &Leaf::ecx, bit_SSE4a},
    {kCpuLongMode, &CPUReport::extendedFeatures, &Leaf::edx, bit_LM},
};

/// Without this, asking for the saved state faults.
bool HasSavedState(const CPUReport& report) {
    return (report.features.ecx & bit_OSXSAVE) != 0;
}

bool SavesAvxRegisters(const CPUReport& report) {
    return HasSavedState(report) && (report.savedState & kSseAndAvxState) == kSseAndAvxState;
}

bool IsInOrder(const CPUReport& report) {
    const auto digit = [&](int index) { return (report.features.eax >> (4 * index)) & 0xF; };
    const uint32_t family = digit(2);
    const uint32_t model = digit(4) << 4 | digit(1);
    return report.vendor.ebx == signature_INTEL_ebx && family == kInOrderFamily &&
           std::ranges::count(kInOrderModels, model) > 0;
}

Leaf ReadLeaf(uint32_t number) {
    Leaf leaf;
    __get_cpuid_count(number, /*subleaf=*/0, &leaf.eax, &leaf.ebx, &leaf.ecx, &leaf.edx);
    return leaf;
}

[[gnu::target("xsave")]] uint64_t ReadSavedState() {
    return _xgetbv(0);
}

}  // namespace

int32_t DecodeCPUFeatures(const CPUReport& report) {
    int32_t flags = IsInOrder(report) ? kCpuInOrder : 0;
    for (const FeatureBit& bit : kFeatureBits) {
        if (report.*bit.leaf.*bit.word & bit.mask) flags |= bit.flag;
    }
    const bool avxUsable = (flags & kCpuAvx) && SavesAvxRegisters(report);
    return avxUsable ? flags : flags & ~(kCpuAvx | kCpuAvx2);
}

int32_t GetCPUFeatures() {
    CPUReport report{ReadLeaf(kVendorLeaf), ReadLeaf(kFeaturesLeaf), ReadLeaf(kNewerFeaturesLeaf),
                     ReadLeaf(kExtendedFeaturesLeaf)};
    if (HasSavedState(report)) report.savedState = ReadSavedState();
    return DecodeCPUFeatures(report);
}
