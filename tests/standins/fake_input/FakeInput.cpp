// A plug-in in place of ours, for the host's tests: its input source plays a recipe, read through the host's factory.
//
// A recipe is a line "RATE CHANNELS BITS INTEGER32 KIND DURATION_MS" and then the bytes that Read hands out, in pieces
// of at most 1000. KIND is "pcm"; "dsd", which also answers the output-format code; or "stall", which answers -1 for
// ever once the bytes are out.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/contracts/IVTReader.h"

namespace {

constexpr int kMostPerRead = 1000;

class RecipeInput final : public VTDeletable<IVTAudioInput> {
public:
    explicit RecipeInput(IVTReaderFactory* factory) : m_factory(factory) {}

    int Open(const wchar_t* path) override {
        const VTOwned<IVTReader> reader(m_factory->Open(path, /*writable=*/false, IVTReaderFactory::kDefaultMode));
        if (!reader || !reader->IsOpen()) return kFailure;
        const int64_t size = reader->GetSize();
        if (size <= 0) return kFailure;
        std::string recipe(static_cast<size_t>(size), '\0');
        if (reader->Read(recipe.data(), static_cast<int>(size)) != size) return kFailure;

        const size_t lineEnd = recipe.find('\n');
        char kind[16] = {};
        if (lineEnd == std::string::npos || std::sscanf(recipe.c_str(), "%d %d %d %d %15s %d", &m_rate, &m_channels,
                                                        &m_bits, &m_integer32, kind, &m_durationMs) != 6) {
            return kFailure;
        }
        m_kind = kind;
        m_bytes.assign(recipe.begin() + static_cast<std::ptrdiff_t>(lineEnd) + 1, recipe.end());
        return kSuccess;
    }

    int GetInfo(InputInfo code, IVTDllString* out) override {
        int value = 0;
        switch (code) {
            case InputInfo::SampleRate: value = m_rate; break;
            case InputInfo::Channels: value = m_channels; break;
            case InputInfo::BitsPerSample: value = m_bits; break;
            case InputInfo::Is32BitInteger: value = m_integer32; break;
            case InputInfo::OutputFormat:
                if (m_kind != "dsd") return kFailure;
                out->SetText(L"format record", -1);
                return kSuccess;
            default: return kFailure;
        }
        out->SetText(std::to_wstring(value).c_str(), -1);
        return kSuccess;
    }

    int SetInfo(InputOption code, const wchar_t* value) override {
        if (code != InputOption::PositionMs) return kFailure;
        const double ms = std::wcstod(value, nullptr);
        if (ms < 0 || ms > m_durationMs) return kFailure;
        // The recipe's bytes stand for its whole duration.
        m_position =
            std::min(m_bytes.size(), static_cast<size_t>(ms / m_durationMs * static_cast<double>(m_bytes.size())));
        return kSuccess;
    }

    int Command(InputCommand) override { return kFailure; }

    int Read(void* buffer, int bytes) override {
        const size_t count = std::min(
            {m_bytes.size() - m_position, static_cast<size_t>(std::max(bytes, 0)), static_cast<size_t>(kMostPerRead)});
        if (count == 0) return m_kind == "stall" ? -1 : 0;
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        return static_cast<int>(count);
    }

private:
    IVTReaderFactory* m_factory;
    int m_rate = 0, m_channels = 0, m_bits = 0, m_integer32 = 0, m_durationMs = 0;
    std::string m_kind;
    std::vector<char> m_bytes;
    size_t m_position = 0;
};

}  // namespace

extern "C" __declspec(dllexport) IVTAudioInput* GetInputSource(IVTReaderFactory* factory) {
    return new RecipeInput(factory);
}
