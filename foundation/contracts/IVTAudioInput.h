#pragma once

#include "foundation/contracts/Deletable.h"
#include "foundation/contracts/IVTDllString.h"

/// What the host can ask of an input. Numbers are answered as decimal text.
enum class InputInfo : int {
    Bitrate = 0,
    DurationMs = 1,
    PluginName = 2,
    PositionMs = 3,
    FileTypeFilter = 4,
    SampleRate = 8,
    Channels = 9,
    BitsPerSample = 10,
    TotalSamples = 12,
    HostQuery16 = 16,
    HostQuery24 = 24,
    Is32BitInteger = 28,
    OutputFormat = 30,
    SpareFlag = 34,
    HasKnownSize = 38,
};

/// What the host can set. All but the position take effect at the next `Open`.
enum class InputOption : int {
    PositionMs = 3,
    DsdMode = 31,
    DsdRateLimit = 32,
    OpenMode = 33,
};

enum class InputCommand : int { AbortTransfer = 2 };

/// The host's view of one audio stream.
class IVTAudioInput : public IVTDeletable {
public:
    static constexpr int kSuccess = 0;
    /// Also the answer to a code that the input does not know.
    static constexpr int kFailure = -1;

    virtual int Open(const wchar_t* path) = 0;
    /// On failure nothing is written to `out`.
    virtual int GetInfo(InputInfo code, IVTDllString* out) = 0;
    virtual int SetInfo(InputOption code, const wchar_t* value) = 0;
    virtual int Command(InputCommand code) = 0;
    /// The bytes copied; 0 at the end of the stream; -1 when nothing could be delivered yet.
    virtual int Read(void* buffer, int bytes) = 0;

protected:
    ~IVTAudioInput() = default;
};
