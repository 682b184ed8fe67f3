#include "bench/DsdSource.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr uint32_t kBitRate = 2822400;
constexpr int kChannels = 2;
constexpr double kToneHz[kChannels] = {1000, 1500};
constexpr double kToneLevel = 0.3;
constexpr double kOvertoneLevel = 0.1;
constexpr uint32_t kFormatVersion = 0x01050000;

/// A big-endian chunk: its four-character id, its 64-bit size, its body, and a pad byte to an even size.
class Chunk {
public:
    void Id(std::string_view id) {
        for (const char unit : id) bytes.push_back(static_cast<uint8_t>(unit));
    }
    template <class Unsigned>
    void Number(Unsigned value) {
        for (int shift = (sizeof value - 1) * CHAR_BIT; shift >= 0; shift -= CHAR_BIT) {
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    void Append(std::string_view id, const Chunk& body) {
        Id(id);
        Number(static_cast<uint64_t>(body.bytes.size()));
        bytes.insert(bytes.end(), body.bytes.begin(), body.bytes.end());
        if (body.bytes.size() % 2) bytes.push_back(0);
    }

    std::vector<uint8_t> bytes;
};

/// Bytes interleaved by channel, the oldest bit the most significant.
std::vector<uint8_t> Modulate(int seconds) {
    const uint64_t bytesPerChannel = uint64_t{kBitRate} / CHAR_BIT * seconds;
    std::vector<uint8_t> out(bytesPerChannel * kChannels);
    for (int channel = 0; channel < kChannels; ++channel) {
        const double step = 2 * std::numbers::pi * kToneHz[channel] / kBitRate;
        double first = 0, second = 0, output = 1;
        uint64_t bit = 0;
        for (uint64_t byte = 0; byte < bytesPerChannel; ++byte) {
            uint8_t bits = 0;
            for (int i = 0; i < CHAR_BIT; ++i, ++bit) {
                const double phase = step * static_cast<double>(bit);
                const double input = kToneLevel * std::sin(phase) + kOvertoneLevel * std::sin(3 * phase);
                first += input - output;
                second += first - output;
                output = second >= 0 ? 1 : -1;
                bits = static_cast<uint8_t>(bits << 1 | (output > 0));
            }
            out[byte * kChannels + channel] = bits;
        }
    }
    return out;
}

}  // namespace

bool WriteDsdiff(const std::wstring& path, int seconds) {
    Chunk version, rate, channels, compression, properties, sound, form, file;
    version.Number(kFormatVersion);
    rate.Number(kBitRate);
    channels.Number(static_cast<uint16_t>(kChannels));
    channels.Id("SLFTSRGT");
    compression.Id("DSD ");
    constexpr std::string_view kCompressionName = "not compressed";
    compression.Number(static_cast<uint8_t>(kCompressionName.size()));
    compression.Id(kCompressionName);
    compression.Number(uint8_t{0});
    properties.Id("SND ");
    properties.Append("FS  ", rate);
    properties.Append("CHNL", channels);
    properties.Append("CMPR", compression);
    sound.bytes = Modulate(seconds);
    form.Id("DSD ");
    form.Append("FVER", version);
    form.Append("PROP", properties);
    form.Append("DSD ", sound);
    file.Append("FRM8", form);

    std::FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) return false;
    const bool written = std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size();
    return std::fclose(out) == 0 && written;
}
