// Decodes each file through the plug-in's export as a host would, and with a bare loop over the WavPack library, and
// prints the ratio of the best times of several rounds; then does the same for the file information.
//
// The library allocates a buffer for every block it reads, and for every unpack of several channels, and frees it
// soon after. When that buffer lies at the free end of the heap, the heap hands its pages back on each free and the
// next one faults them in again: for 5.1 that was several hundred page faults per decode, on either side, as many as
// the order of the other allocations decided, and worth several percent of the time. So before it times anything the
// benchmark leaves a room of free memory in the heap below a block that it keeps: both sides then decode inside it,
// and the ratio compares work, not where the heap's end happened to fall. `--only` decodes through one side alone, so
// that `perf stat -e minor-faults,task-clock` counts each side apart.
//
// usage: corvel_bench PLUGIN_FOLDER INPUT_FOLDER
//        corvel_bench --only plugin|library PLUGIN_FOLDER INPUT_FOLDER NAME COUNT
//                                                      decodes the input NAME (cd, hires, surround, dsd) COUNT times
//        corvel_bench --write-dsd FILE.dff SECONDS     writes the DSD source of the benchmark's DSD file

#include <wavpack/wavpack.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/DsdSource.h"
#include "bench/FileInfoBench.h"
#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/system/VTModuleHandle.h"
#include "tests/plugin/playback/FileReaders.h"

namespace {

using Clock = std::chrono::steady_clock;
using GetInputSourceFunction = IVTAudioInput*(IVTReaderFactory*);

constexpr int kRounds = 100;
constexpr int kHostReadBytes = 65536;
constexpr uint32_t kBareFrames = 4096;
constexpr const wchar_t* kNativeDsdBytes = L"1";
/// Each well below the size from which a heap maps a block on its own, which freeing it would give back.
constexpr size_t kRoomBlockBytes = size_t{256} * 1024;
/// Two megabytes, several times what one decode holds at once on either side.
constexpr int kRoomBlocks = 8;

struct Input {
    const char* name;
    const char* description;
    bool nativeDsd;
};
constexpr Input kInputs[] = {
    {"cd", "CD audio, 16-bit 44.1 kHz stereo", false},
    {"hires", "24-bit 96 kHz stereo", false},
    {"surround", "24-bit 48 kHz 5.1", false},
    {"dsd", "DSD64 stereo, native", true},
};

/// Seconds for one decode through the plug-in; the byte count goes to `bytes`.
double DecodeThroughPlugin(GetInputSourceFunction* getInputSource, const std::wstring& path, bool nativeDsd,
                           long long& bytes) {
    FileReaderFactory factory;
    std::vector<uint8_t> buffer(kHostReadBytes);
    const auto start = Clock::now();
    const VTOwned<IVTAudioInput> source(getInputSource(&factory));
    if (nativeDsd) source->SetInfo(InputOption::DsdMode, kNativeDsdBytes);
    if (source->Open(path.c_str()) != IVTAudioInput::kSuccess) return -1;
    bytes = 0;
    while (true) {
        const int got = source->Read(buffer.data(), kHostReadBytes);
        if (got <= 0) break;
        bytes += got;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Seconds for one decode by the library alone; the frame count goes to `frames`. The plug-in looks for the
/// correction file beside each file, as its setting asks by default, so the library is asked to look for it too: the
/// failed open costs as much as a fifth of a millisecond, more than a tenth of the allowance on CD audio.
double DecodeBare(const std::string& path, bool nativeDsd, long long& frames) {
    const auto start = Clock::now();
    char error[80] = {};
    const int flags = OPEN_WVC | (nativeDsd ? OPEN_DSD_NATIVE : 0);
    WavpackContext* context = WavpackOpenFileInput(path.c_str(), error, flags, 0);
    if (!context) return -1;
    std::vector<int32_t> samples(size_t{kBareFrames} * WavpackGetNumChannels(context));
    frames = 0;
    while (const uint32_t got = WavpackUnpackSamples(context, samples.data(), kBareFrames)) frames += got;
    WavpackCloseFile(context);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Leaves a room of free memory, its pages touched, in the heap that both sides allocate from, below the block that it
/// returns; the caller keeps that block until the end.
std::unique_ptr<uint8_t[]> LeaveHeapRoom() {
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    blocks.reserve(kRoomBlocks);
    for (int i = 0; i < kRoomBlocks; ++i) {
        blocks.push_back(std::make_unique_for_overwrite<uint8_t[]>(kRoomBlockBytes));
        std::memset(blocks.back().get(), 0, kRoomBlockBytes);
    }
    // The others become free below it as the vector goes.
    const auto highest = std::max_element(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
        return std::less<const uint8_t*>()(a.get(), b.get());
    });
    return std::move(*highest);
}

std::wstring InputPath(const std::wstring& inputFolder, const Input& input) {
    return inputFolder + L"\\" + std::wstring(input.name, input.name + strlen(input.name)) + L".wv";
}

/// Decodes the input `name` `count` times through one side, and prints the best time; 1 when it cannot.
int DecodeOneSide(GetInputSourceFunction* getInputSource, const std::wstring& side, const std::wstring& inputFolder,
                  const std::wstring& name, int count) {
    const bool throughPlugin = side == L"plugin";
    if (!throughPlugin && side != L"library") return 1;
    const Input* input = std::find_if(std::begin(kInputs), std::end(kInputs), [&](const Input& candidate) {
        return std::wstring(candidate.name, candidate.name + strlen(candidate.name)) == name;
    });
    if (input == std::end(kInputs)) return 1;
    const std::wstring wide = InputPath(inputFolder, *input);
    const std::string narrow(wide.begin(), wide.end());
    double best = 1e9;
    for (int round = 0; round < count; ++round) {
        long long amount = 0;
        const double seconds = throughPlugin ? DecodeThroughPlugin(getInputSource, wide, input->nativeDsd, amount)
                                             : DecodeBare(narrow, input->nativeDsd, amount);
        if (seconds < 0) return 1;
        best = std::min(best, seconds);
    }
    if (count > 0)
        std::printf("%ls through the %ls, best of %d: %.1f ms\n", name.c_str(), side.c_str(), count, best * 1000);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && std::wstring(argv[1]) == L"--write-dsd") return WriteDsdiff(argv[2], _wtoi(argv[3])) ? 0 : 1;
    const bool oneSide = argc == 7 && std::wstring(argv[1]) == L"--only";
    if (argc != 3 && !oneSide) {
        std::fputs("usage: corvel_bench [--only plugin|library] PLUGIN_FOLDER INPUT_FOLDER [NAME COUNT]\n", stderr);
        return 2;
    }
    const std::unique_ptr<uint8_t[]> heapRoomTop = LeaveHeapRoom();
    const std::wstring pluginFolder = argv[oneSide ? 3 : 1];
    const std::wstring inputFolder = argv[oneSide ? 4 : 2];
    VTModuleHandle plugin;
    if (!VTLoadLibrary(plugin, (pluginFolder + L"\\in_corvel.dll").c_str())) return 1;
    GetInputSourceFunction* getInputSource = plugin.Find<GetInputSourceFunction>("GetInputSource");
    GetFileInfoFunction* getFileInfo = plugin.Find<GetFileInfoFunction>("GetFileInfo");
    if (!getInputSource || !getFileInfo) return 1;
    if (oneSide) return DecodeOneSide(getInputSource, argv[2], inputFolder, argv[5], _wtoi(argv[6]));

    int slow = 0;
    std::printf("Decoding time through the plug-in over a bare library loop, best of %d:\n", kRounds);
    for (const Input& input : kInputs) {
        const std::wstring wide = InputPath(inputFolder, input);
        const std::string narrow(wide.begin(), wide.end());
        double bestPlugin = 1e9;
        double bestBare = 1e9;
        long long bytes = 0;
        long long frames = 0;
        for (int round = 0; round < kRounds; ++round) {
            // Each goes first in every other round, so that neither gains from what the other left in the caches.
            double throughPlugin = 0;
            double bare = 0;
            if (round % 2 == 0) {
                throughPlugin = DecodeThroughPlugin(getInputSource, wide, input.nativeDsd, bytes);
                bare = DecodeBare(narrow, input.nativeDsd, frames);
            } else {
                bare = DecodeBare(narrow, input.nativeDsd, frames);
                throughPlugin = DecodeThroughPlugin(getInputSource, wide, input.nativeDsd, bytes);
            }
            if (throughPlugin < 0 || bare < 0) {
                std::fprintf(stderr, "%s could not be decoded\n", input.name);
                return 1;
            }
            bestPlugin = std::min(bestPlugin, throughPlugin);
            bestBare = std::min(bestBare, bare);
        }
        const double ratio = bestPlugin / bestBare;
        slow += ratio > 1.03;
        std::printf("  %-34s %.3f  (%.1f ms over %.1f ms; %lld bytes, %lld frames)\n", input.description, ratio,
                    bestPlugin * 1000, bestBare * 1000, bytes, frames);
    }
    const bool infoFast = BenchFileInfo(getFileInfo, inputFolder);
    return slow == 0 && infoFast ? 0 : 3;
}
