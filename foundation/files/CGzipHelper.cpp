#include "foundation/files/CGzipHelper.h"

#include <algorithm>
#include <memory>
#include <new>

#include "foundation/files/VTFile.h"
#include "foundation/files/VTFileSystem.h"
#include "foundation/system/VTModuleLoader.h"

namespace {

/// The decoded data is read in steps of three times the input, which most data fills at once, but of no more than
/// this: a larger step would only cost memory.
constexpr int64_t kMaxBufferStep = 16 << 20;
constexpr int kBufferExpansion = 3;
constexpr int64_t kOutputGrowth = 16384;
constexpr int kFileStep = 16384;

/// Writes what the stream gives until its end; false for a damaged stream and for a failed write.
template <class Sink>
bool Drain(IVTGzipStream& stream, uint8_t* buffer, int size, Sink&& sink) {
    while (true) {
        const int count = stream.Read(buffer, size);
        if (count == 0) return true;
        if (count < 0 || count > size || !sink(buffer, count)) return false;
    }
}

bool WriteAll(HANDLE file, const uint8_t* bytes, int count) {
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) && written == static_cast<DWORD>(count);
}

}  // namespace

CGzipHelper::CGzipHelper() {
    if (VTModuleLoader::GetInstance().LoadTools()) {
        if (IVTTools* tools = CurrentTools()) m_decompressor.Reset(tools->CreateGzipDecompressor());
    }
}

bool CGzipHelper::DecompressBuffer(VTByteBuffer* out, const void* data, int32_t length, int64_t maxOutput) {
    if (!out) return false;
    out->Free();
    if (!m_decompressor || !data || length < 1) return false;

    const VTOwned<IVTGzipStream> stream(m_decompressor->OpenBuffer(data, length));
    if (!stream) return false;

    const int size = static_cast<int>(std::min(int64_t{kBufferExpansion} * length, kMaxBufferStep));
    const std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]());
    if (!buffer) return false;

    const bool complete = Drain(*stream, buffer.get(), size, [&](const uint8_t* bytes, int count) {
        if (maxOutput > 0 && count > maxOutput - out->GetSize()) return false;
        uint8_t* room = out->Grow(count, /*zeroFill=*/false, kOutputGrowth);
        if (room) std::copy_n(bytes, count, room);
        return room != nullptr;
    });
    if (!complete) out->Free();
    return !out->IsEmpty();
}

bool CGzipHelper::DecompressFile(const VTString& source, VTString target) {
    if (!m_decompressor) return false;
    if (target.IsEmpty()) target = source;
    const VTString temporary = target + L".tmp";

    VTOwned<IVTGzipStream> stream(m_decompressor->OpenFile(source.GetText()));
    if (!stream) return false;

    bool complete = false;
    {
        VTFile output;
        output.name = VTFileName(temporary);
        output.access = VTFile::kRead | VTFile::kWrite;
        output.share = 0;
        output.disposition = VTFile::CreateAlways;
        if (!output.Open()) return false;

        const auto buffer = std::make_unique<uint8_t[]>(kFileStep);
        complete = Drain(*stream, buffer.get(), kFileStep,
                         [&](const uint8_t* bytes, int count) { return WriteAll(output.handle, bytes, count); });
        // The source may be the target, which is about to be replaced.
        stream.reset();
    }
    if (complete && VTFileSystem::SafeReplaceFile(target.GetText(), temporary.GetText())) return true;
    if (FileExists(temporary.GetText(), /*useService=*/false)) VTFileSystem::DeleteFile(temporary);
    return false;
}
