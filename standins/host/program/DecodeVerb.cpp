#include "foundation/Win32.h"

#include <array>
#include <optional>
#include <string>

#include "foundation/contracts/IVTAudioInput.h"
#include "standins/host/parts/Arguments.h"
#include "standins/host/parts/Console.h"
#include "standins/host/parts/FileReader.h"
#include "standins/host/parts/HostString.h"
#include "standins/host/parts/OutputFile.h"
#include "standins/host/parts/PluginLibrary.h"
#include "standins/host/parts/WaveHeader.h"
#include "standins/host/program/Verbs.h"

namespace {

/// What the host asks for at each Read, as a player asks for a fixed block.
constexpr int kReadBytes = 32768;

/// Reports a failure of the run; the caller returns its result.
int Fail(const std::wstring& text) {
    PrintError(text);
    return kExitFailure;
}

std::optional<std::wstring> AskText(IVTAudioInput& source, InputInfo code) {
    HostString answer;
    if (source.GetInfo(code, &answer) != IVTAudioInput::kSuccess) return std::nullopt;
    return answer.Text();
}

std::optional<int> AskNumber(IVTAudioInput& source, InputInfo code) {
    int value = 0;
    const std::optional<std::wstring> text = AskText(source, code);
    if (!text || !ParseInt(*text, value)) return std::nullopt;
    return value;
}

/// The format of PCM output, or a description of the answer that does not fit.
std::optional<StreamFormat> AskStreamFormat(IVTAudioInput& source, std::wstring& fault) {
    const std::pair<InputInfo, const wchar_t*> facts[] = {{InputInfo::SampleRate, L"sample rate"},
                                                          {InputInfo::Channels, L"channel count"},
                                                          {InputInfo::BitsPerSample, L"bits per sample"},
                                                          {InputInfo::Is32BitInteger, L"32-bit integer flag"}};
    std::array<int, std::size(facts)> values{};
    for (size_t i = 0; i < std::size(facts); ++i) {
        const std::optional<int> value = AskNumber(source, facts[i].first);
        if (!value) {
            fault = std::wstring(L"the input source gives no ") + facts[i].second;
            return std::nullopt;
        }
        values[i] = *value;
    }
    const StreamFormat format{
        .sampleRate = values[0], .channels = values[1], .bitsPerSample = values[2], .is32BitInteger = values[3] == 1};
    WaveLayout layout;
    if (!DescribeWave(format, layout)) {
        fault = L"the input source reports a format that a WAV file cannot hold: " + std::to_wstring(values[0]) +
                L" Hz, " + std::to_wstring(values[1]) + L" channels, " + std::to_wstring(values[2]) + L" bits";
        return std::nullopt;
    }
    return format;
}

std::wstring DescribeFormat(const StreamFormat& format) {
    WaveLayout layout;
    DescribeWave(format, layout);
    return std::to_wstring(format.sampleRate) + L" Hz, " + std::to_wstring(format.channels) + L" channels, " +
           std::to_wstring(format.bitsPerSample) + (layout.isFloat ? L"-bit float" : L"-bit integer");
}

/// Loads the plug-in and opens the request's input through a new input source; the fault when that fails.
std::optional<std::wstring> OpenInput(PluginLibrary& plugin, FileReaderFactory& factory, const DecodeRequest& request,
                                      VTOwned<IVTAudioInput>& source) {
    const std::wstring pluginPath = GetProgramFolder() + kPluginFileName;
    if (!plugin.Load(pluginPath)) return L"cannot load " + pluginPath + L": " + DescribeError(GetLastError());
    auto* getInputSource = plugin.Find<GetInputSourceFunction>("GetInputSource");
    if (!getInputSource) return pluginPath + L" does not export GetInputSource";

    source.reset(getInputSource(&factory));
    if (!source) return L"GetInputSource gave no input source";

    // The source keeps these for its next Open, though it answers -1 to them.
    if (request.dsdMode) source->SetInfo(InputOption::DsdMode, request.dsdMode->c_str());
    if (request.dsdRateLimit) source->SetInfo(InputOption::DsdRateLimit, request.dsdRateLimit->c_str());
    if (source->Open(request.input.c_str()) != IVTAudioInput::kSuccess) {
        return L"cannot open " + request.input + L": the input source refused it";
    }
    return std::nullopt;
}

std::wstring WriteFault(const DecodeRequest& request) {
    return L"cannot write " + request.output + L": " + DescribeError(GetLastError());
}

/// Reads the source to its end into `output`, counting the bytes in `total`; the fault when that fails. `format` is
/// empty for DSD, which has no limit.
std::optional<std::wstring> CopySamples(IVTAudioInput& source, OutputFile& output, const DecodeRequest& request,
                                        const std::optional<StreamFormat>& format, uint64_t& total) {
    const uint64_t limit = format ? MaxWaveDataBytes(*format) : UINT64_MAX;
    std::array<uint8_t, kReadBytes> buffer;
    total = 0;
    for (;;) {
        const int count = source.Read(buffer.data(), kReadBytes);
        if (count == 0) return std::nullopt;
        if (count < 0 || count > kReadBytes) {
            return L"reading " + request.input + L" failed after " + std::to_wstring(total) +
                   L" bytes: the input source answered " + std::to_wstring(count);
        }
        total += static_cast<uint64_t>(count);
        if (total > limit) return L"the audio of " + request.input + L" is more than a WAV file can hold";
        if (!output.Write({buffer.data(), static_cast<size_t>(count)})) return WriteFault(request);
    }
}

/// Pads a WAV file's data to an even size and writes its header with the final size, after checking that the data
/// is whole frames; then completes the file. The fault when any of that fails.
std::optional<std::wstring> FinishOutput(OutputFile& output, const DecodeRequest& request,
                                         const std::optional<StreamFormat>& format, uint64_t total) {
    WaveLayout layout;
    if (format && DescribeWave(*format, layout) && total % layout.blockAlign != 0) {
        return L"the audio of " + request.input + L" ends inside a frame: " + std::to_wstring(total) +
               L" bytes are not whole frames of " + std::to_wstring(layout.blockAlign);
    }
    if (format) {
        const uint8_t pad[1] = {0};
        if ((total % 2 != 0 && !output.Write(pad)) || !output.WriteAtStart(MakeWaveHeader(*format, total))) {
            return WriteFault(request);
        }
    }
    if (!output.Complete()) return WriteFault(request);
    return std::nullopt;
}

std::wstring DescribeResult(const DecodeRequest& request, const std::optional<StreamFormat>& format, uint64_t total) {
    if (!format) {
        return L"Decoded " + request.input + L" as DSD: " + std::to_wstring(total) +
               L" bytes, written as they came to " + request.output + L".";
    }
    WaveLayout layout;
    DescribeWave(*format, layout);
    return L"Decoded " + request.input + L" (" + DescribeFormat(*format) + L"): " +
           std::to_wstring(total / layout.blockAlign) + L" frames, " + std::to_wstring(total) +
           L" bytes of samples, written as WAV to " + request.output + L".";
}

}  // namespace

int RunDecode(VerbArguments arguments) {
    DecodeRequest request;
    std::wstring error;
    if (!ParseDecodeArguments(arguments, request, error)) {
        PrintError(error);
        return kExitUsage;
    }

    // Replacing the input would destroy it while it is being read.
    if (IsSameFile(request.input, request.output)) return Fail(request.output + L" is the input file");

    // The source goes before the plug-in that made it.
    PluginLibrary plugin;
    FileReaderFactory factory;
    VTOwned<IVTAudioInput> source;
    if (const auto fault = OpenInput(plugin, factory, request, source)) return Fail(*fault);

    // A source that describes its output with a format record gives DSD, which is written as it comes.
    const bool isDsd = AskText(*source, InputInfo::OutputFormat).has_value();
    std::optional<StreamFormat> format;
    if (!isDsd && !(format = AskStreamFormat(*source, error))) return Fail(error + L" for " + request.input);

    if (request.seekMs &&
        source->SetInfo(InputOption::PositionMs, request.seekMs->c_str()) != IVTAudioInput::kSuccess) {
        return Fail(L"cannot seek to " + *request.seekMs + L" ms in " + request.input);
    }

    OutputFile output;
    if (!output.Create(request.output)) {
        return Fail(L"cannot create " + request.output + L": " + DescribeError(GetLastError()));
    }
    if (format && !output.Write(MakeWaveHeader(*format, 0))) return Fail(WriteFault(request));

    uint64_t total = 0;
    if (const auto fault = CopySamples(*source, output, request, format, total)) return Fail(*fault);
    if (const auto fault = FinishOutput(output, request, format, total)) return Fail(*fault);
    PrintLine(DescribeResult(request, format, total));
    return kExitSuccess;
}
