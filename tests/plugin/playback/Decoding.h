#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/text/VTDllString.h"
#include "foundation/text/VTString.h"

using Bytes = std::vector<uint8_t>;

/// The fixtures lie beside the test program: NAME.wv, and in NAME.pcm the bytes that it must give.
inline std::wstring WavPackFile(const std::string& name) {
    return std::wstring(name.begin(), name.end()) + L".wv";
}

inline Bytes ExpectedBytes(const std::string& name) {
    std::ifstream file(name + ".pcm", std::ios::binary);
    EXPECT_TRUE(file) << name;
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

/// What a read loop saw: the bytes, and the last answer of `Read` (0 for a clean end, -1 when it gave up).
struct ReadResult {
    Bytes bytes;
    int last = 0;
};

/// Reads with the sizes in turn until `Read` answers 0 or -1, or `limit` bytes have come.
inline ReadResult ReadUntilStop(IVTAudioInput& input, std::span<const int> sizes, size_t limit = 64 << 20) {
    ReadResult result;
    std::vector<uint8_t> buffer(*std::max_element(sizes.begin(), sizes.end()));
    for (size_t call = 0; result.bytes.size() <= limit; ++call) {
        const int wanted = sizes[call % sizes.size()];
        result.last = input.Read(buffer.data(), wanted);
        if (result.last <= 0) break;
        EXPECT_LE(result.last, wanted);
        result.bytes.insert(result.bytes.end(), buffer.begin(), buffer.begin() + result.last);
    }
    return result;
}

inline constexpr int kHostReadSizes[] = {16384};

/// Every byte up to a clean end.
inline Bytes ReadToEnd(IVTAudioInput& input, std::span<const int> sizes = kHostReadSizes) {
    ReadResult result = ReadUntilStop(input, sizes);
    EXPECT_EQ(result.last, 0) << "the stream did not end cleanly";
    return std::move(result.bytes);
}

/// The answer to an information code, or "(failed)".
inline std::wstring Info(IVTAudioInput& input, InputInfo code) {
    VTString text;
    VTDllString out(text);
    if (input.GetInfo(code, &out) != IVTAudioInput::kSuccess) return L"(failed)";
    return std::wstring(text.View());
}
