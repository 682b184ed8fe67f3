// Opens each tagged file through the plug-in's file information, reads ten fields and closes it, as a host shows a
// file; against the WavPack library opening the same file with its tags through the same readers, and reading the
// same ten facts. Both look for the correction file, as a host that plays hybrid files must.

#include "bench/FileInfoBench.h"

#include <wavpack/wavpack.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/contracts/IVTAudioFileInfo.h"
#include "foundation/text/VTDllString.h"
#include "foundation/text/VTString.h"
#include "tests/plugin/playback/FileReaders.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 25;
constexpr double kMostRatio = 1.5;
constexpr int kFieldChars = 256;

struct Input {
    const char* name;
    const char* description;
};
constexpr Input kInputs[] = {
    {"cdtags", "CD audio, five texts"},
    {"cdcover", "CD audio, five texts and a 1 MB cover"},
};

constexpr const wchar_t* kFields[] = {L"Bitrate", L"Duration", L"Channels", L"Sample Rate", L"Bit Depth",
                                      L"Name",    L"Artist",   L"Album",    L"Track #",     L"Year"};

IVTReader* ReaderOf(void* id) {
    return static_cast<IVTReader*>(id);
}

/// The callbacks as a host would write them for the library alone.
WavpackStreamReader64 g_callbacks = {
    [](void* id, void* data, int32_t count) -> int32_t { return ReaderOf(id)->Read(data, count); },
    [](void* id, void* data, int32_t count) -> int32_t { return ReaderOf(id)->Write(data, count); },
    [](void* id) -> int64_t { return ReaderOf(id)->GetPosition(); },
    [](void* id, int64_t position) -> int {
        ReaderOf(id)->Seek(position, SeekOrigin::Start);
        return 0;
    },
    [](void* id, int64_t delta, int origin) -> int {
        ReaderOf(id)->Seek(delta, static_cast<SeekOrigin>(origin));
        return 0;
    },
    [](void* id, int byte) -> int {
        ReaderOf(id)->Seek(-1, SeekOrigin::Current);
        return byte;
    },
    [](void* id) -> int64_t { return ReaderOf(id)->GetSize(); },
    [](void*) -> int { return 1; },
    nullptr,
    nullptr,
};

/// Seconds for Open, ten fields and Close through the plug-in; -1 when the file does not open or close.
double ThroughPlugin(GetFileInfoFunction* getFileInfo, const std::wstring& path, int& answered) {
    FileReaderFactory factory;
    const auto start = Clock::now();
    IVTAudioFileInfo* object = nullptr;
    if (getFileInfo(&factory, &object) != 1 || !object) return -1;
    const VTOwned<IVTAudioFileInfo> info(object);
    if (!info->Open(path.c_str())) return -1;
    answered = 0;
    VTString text;
    VTDllString out(text);
    for (const wchar_t* field : kFields) answered += info->GetField(field, &out);
    if (!info->Close()) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Seconds for the library's open with tags over readers of the same factory, the same ten facts, and its close.
double Bare(const std::wstring& path, int& answered) {
    FileReaderFactory factory;
    const auto start = Clock::now();
    const VTOwned<IVTReader> reader(factory.Open(path.c_str(), /*writable=*/true, IVTReaderFactory::kDefaultMode));
    const VTOwned<IVTReader> correction(
        factory.Open((path + L"c").c_str(), /*writable=*/true, IVTReaderFactory::kDefaultMode));
    const bool hasCorrection = correction && correction->IsOpen();
    char error[80] = {};
    WavpackContext* context =
        WavpackOpenFileInputEx64(&g_callbacks, reader.get(), hasCorrection ? correction.get() : nullptr, error,
                                 OPEN_TAGS | (hasCorrection ? OPEN_WVC : 0), 0);
    if (!context) return -1;
    char value[kFieldChars];
    answered = 0;
    answered += WavpackGetAverageBitrate(context, 1) > 0;
    answered += WavpackGetNumSamples64(context) / WavpackGetSampleRate(context) >= 0;
    answered += WavpackGetNumChannels(context) > 0;
    answered += WavpackGetNativeSampleRate(context) > 0;
    answered += WavpackGetBitsPerSample(context) > 0;
    for (const char* item : {"Title", "Artist", "Album", "Track", "Year"}) {
        answered += WavpackGetTagItem(context, item, value, kFieldChars) > 0;
    }
    WavpackCloseFile(context);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

bool BenchFileInfo(GetFileInfoFunction* getFileInfo, const std::wstring& inputFolder) {
    bool fast = true;
    std::printf("Open, ten fields and Close through the plug-in over the library's open with tags, best of %d:\n",
                kRounds);
    for (const Input& input : kInputs) {
        const std::wstring path =
            inputFolder + L"\\" + std::wstring(input.name, input.name + std::strlen(input.name)) + L".wv";
        double bestPlugin = 1e9;
        double bestBare = 1e9;
        int pluginFields = 0;
        int bareFields = 0;
        for (int round = 0; round < kRounds; ++round) {
            // Each goes first in every other round, so that neither gains from what the other left in the caches.
            double throughPlugin = 0;
            double bare = 0;
            if (round % 2 == 0) {
                throughPlugin = ThroughPlugin(getFileInfo, path, pluginFields);
                bare = Bare(path, bareFields);
            } else {
                bare = Bare(path, bareFields);
                throughPlugin = ThroughPlugin(getFileInfo, path, pluginFields);
            }
            if (throughPlugin < 0 || bare < 0) {
                std::fprintf(stderr, "%s could not be opened\n", input.name);
                return false;
            }
            bestPlugin = std::min(bestPlugin, throughPlugin);
            bestBare = std::min(bestBare, bare);
        }
        const double ratio = bestPlugin / bestBare;
        fast = fast && ratio <= kMostRatio;
        std::printf("  %-40s %.3f  (%.3f ms over %.3f ms; %d and %d of 10 fields)\n", input.description, ratio,
                    bestPlugin * 1000, bestBare * 1000, pluginFields, bareFields);
    }
    return fast;
}
