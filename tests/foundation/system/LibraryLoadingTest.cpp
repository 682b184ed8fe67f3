/*
 * Checks how libraries are loaded, which optional system functions are found, and how processor
 * features are decoded. The loading tests follow a library through its holder and read failure
 * reports from the captured output and a fake logger. The feature tests fill a CPUReport by hand
 * and pass it to DecodeCPUFeatures, so they do not depend on the machine; the last one probes the
 * real processor and checks what holds for 64-bit ones.
 */
#include "foundation/Win32.h"

#include <cpuid.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "foundation/system/CPUFeatures.h"
#include "foundation/system/SystemFunctions.h"
#include "foundation/system/VTModuleHandle.h"
#include "tests/foundation/system/StdoutCapture.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/FakeTools.h"

namespace {

constexpr wchar_t kMissing[] = L"Missing Library \u00e9.dll";
// The same name in UTF-8, where the character U+00E9 takes the two bytes C3 A9. The report on the
// output is compared with this form, the log line with the wide one.
constexpr char kMissingUtf8[] = "Missing Library \xC3\xA9.dll";

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Goes on one character after the last match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(VTLoadLibrary, LoadsAndFreesThroughItsHolder) {
    VTModuleHandle library;
    ASSERT_TRUE(VTLoadLibrary(library, L"version.dll"));
    const HMODULE loaded = library.Get();
    // GetModuleHandleW takes no reference of its own, so this lookup does not keep the library
    // loaded.
    EXPECT_EQ(GetModuleHandleW(L"version.dll"), loaded);
    VTFreeLibrary(library);
    EXPECT_FALSE(library);
    // The holder is already empty; freeing it again must do nothing.
    VTFreeLibrary(library);
    EXPECT_FALSE(library);
}

TEST(VTLoadLibrary, AnEmptyNameOnlyFreesTheHolder) {
    const StdoutCapture output;
    VTModuleHandle library;
    ASSERT_TRUE(VTLoadLibrary(library, L"version.dll"));
    // The old library is released although no new one comes in. An empty name is not reported as
    // an error, so the output stays empty.
    EXPECT_FALSE(VTLoadLibrary(library, L""));
    EXPECT_FALSE(library);
    EXPECT_FALSE(VTLoadLibrary(library, nullptr));
    EXPECT_EQ(output.Text(), "");
}

TEST(VTLoadLibrary, ReportsAFailureOnTheOutputAndWhenAskedInTheLog) {
    FakeLogger logger;
    FakeTools tools;
    tools.logger = &logger;

    {
        const StdoutCapture output;
        VTModuleHandle library;
        EXPECT_FALSE(VTLoadLibrary(library, kMissing));
        // Read straight after the call, before anything else can overwrite it. Writing the report
        // must leave the error code of the failed load in place.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
        const std::string text = output.Text();
        EXPECT_EQ(Count(text, "\n\nERROR in VTLoadLibrary: errno="), 1u) << text;
        EXPECT_TRUE(text.ends_with(std::string(", file=") + kMissingUtf8 + "\n\n")) << text;
        EXPECT_TRUE(logger.Lines().empty());
    }
    {
        const StdoutCapture output;
        VTModuleHandle library;
        // The request to log shares one argument with the system's own load flags, so both must
        // work together. The report on the output still appears once.
        EXPECT_FALSE(VTLoadLibrary(library, kMissing, kLogLoadFailure | LOAD_WITH_ALTERED_SEARCH_PATH));
        EXPECT_EQ(Count(output.Text(), "ERROR in VTLoadLibrary"), 1u);
        const VTString line = Format(L"Loading %s failed, error: %d", kMissing, ERROR_MOD_NOT_FOUND);
        EXPECT_EQ(logger.Lines(), (std::vector<LoggedLine>{{L"VTLoadLibrary", line}}));
    }
}

TEST(SystemFunctions, FindWhatTheSystemOffers) {
    const VTUser32Functions user32;
    EXPECT_NE(user32.SetProcessDPIAware, nullptr);
    EXPECT_NE(user32.GetRawInputData, nullptr);
    const VTKernel32Functions kernel32;
    EXPECT_NE(kernel32.IsWow64Process, nullptr);
    EXPECT_NE(kernel32.CreateNamedPipeW, nullptr);
    // Starts as TRUE so that the FALSE below must come from the call itself.
    BOOL wow64 = TRUE;
    ASSERT_TRUE(kernel32.IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_FALSE(wow64);
}

TEST(CPUFeatures, NeedTheSavedStateForAvx) {
    CPUReport report;
    report.features.ecx = bit_AVX;
    report.newerFeatures.ebx = bit_AVX2;
    // 6 is 110 in binary, with bits 1 and 2 set. Without bit_OSXSAVE that does not count, and
    // neither AVX flag is given.
    report.savedState = 6;
    EXPECT_EQ(DecodeCPUFeatures(report), 0);

    report.features.ecx |= bit_OSXSAVE;
    EXPECT_EQ(DecodeCPUFeatures(report), kCpuAvx | kCpuAvx2);
    // 2 is 010 in binary: bit 2 is missing, and one of the two bits is not enough.
    report.savedState = 2;
    EXPECT_EQ(DecodeCPUFeatures(report), 0);
    report.savedState = 7;
    // The saved state is complete again, but without the AVX bit the AVX2 bit alone gives nothing.
    report.features.ecx &= ~bit_AVX;
    EXPECT_EQ(DecodeCPUFeatures(report), 0);
}

TEST(CPUFeatures, ReadTheirLeaves) {
    CPUReport report;
    report.features.edx = bit_MMX | bit_SSE | bit_SSE2;
    report.features.ecx = bit_SSE3 | bit_SSSE3 | bit_SSE4_1 | bit_SSE4_2;
    report.extendedFeatures.ecx = bit_SSE4a;
    report.extendedFeatures.edx = bit_LM;
    EXPECT_EQ(DecodeCPUFeatures(report),
              kCpuMmx | kCpuSse | kCpuSse2 | kCpuSse3 | kCpuSsse3 | kCpuSse41 | kCpuSse42 | kCpuSse4a | kCpuLongMode);
}

// In 0x106C2 the family is 6, the model C and its extension 1, which join to 0x1C. 0x10FC2 has the
// same model bits but family 15, so it must not be marked, nor must the same signature from
// another vendor.
TEST(CPUFeatures, MarkIntelsInOrderModels) {
    const auto decode = [](uint32_t vendor, uint32_t signature) {
        CPUReport report;
        report.vendor.ebx = vendor;
        report.features.eax = signature;
        return DecodeCPUFeatures(report);
    };
    // Family in bits 8-11, model in 4-7 and its extension in 16-19.
    const std::tuple<uint32_t, uint32_t, int32_t> cases[] = {
        {signature_INTEL_ebx, 0x106C2, kCpuInOrder},  // model 0x1C
        {signature_INTEL_ebx, 0x20661, kCpuInOrder},  // 0x26
        {signature_INTEL_ebx, 0x30661, kCpuInOrder},  // 0x36
        {signature_INTEL_ebx, 0x106D2, 0},            // 0x1D
        {signature_INTEL_ebx, 0x10FC2, 0},            // family 15
        {signature_AMD_ebx, 0x106C2, 0},
    };
    for (auto [vendor, signature, flags] : cases) EXPECT_EQ(decode(vendor, signature), flags) << std::hex << signature;
}

TEST(CPUFeatures, ProbeThisProcessor) {
    const int32_t flags = GetCPUFeatures();
    EXPECT_EQ(flags & 1, 0);
    // Every 64-bit processor has these.
    EXPECT_EQ(flags & (kCpuSse2 | kCpuLongMode), kCpuSse2 | kCpuLongMode);
    // AVX2 implies AVX but not the other way round, so this is checked just where AVX2 is present.
    if (flags & kCpuAvx2) {
        EXPECT_TRUE(flags & kCpuAvx);
    }
}

}  // namespace
