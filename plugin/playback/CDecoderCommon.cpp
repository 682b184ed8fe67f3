#include "plugin/playback/CDecoderCommon.h"

#include <cstddef>

namespace {

/// The library writes up to 80 characters of error text.
constexpr size_t kErrorTextBytes = 256;
/// What the library's seek callbacks report, whatever the reader did.
constexpr int kSeekDone = 0;
constexpr int kCanSeek = 1;

IVTReader* ReaderOf(void* id) {
    return static_cast<IVTReader*>(id);
}

int32_t ReadBytes(void* id, void* data, int32_t count) {
    return ReaderOf(id)->Read(data, count);
}

int32_t WriteBytes(void* id, void* data, int32_t count) {
    return ReaderOf(id)->Write(data, count);
}

int64_t GetPosition(void* id) {
    return ReaderOf(id)->GetPosition();
}

int SetPositionAbsolute(void* id, int64_t position) {
    ReaderOf(id)->Seek(position, SeekOrigin::Start);
    return kSeekDone;
}

/// The library passes the C runtime's origins, which are the reader's.
int SetPositionRelative(void* id, int64_t delta, int origin) {
    ReaderOf(id)->Seek(delta, static_cast<SeekOrigin>(origin));
    return kSeekDone;
}

int PushBackByte(void* id, int byte) {
    ReaderOf(id)->Seek(-1, SeekOrigin::Current);
    return byte;
}

int64_t GetLength(void* id) {
    return ReaderOf(id)->GetSize();
}

int CanSeek(void*) {
    return kCanSeek;
}

}  // namespace

CDecoderCommon::CDecoderCommon()
    : m_streamCallbacks{
          ReadBytes, WriteBytes, GetPosition, SetPositionAbsolute, SetPositionRelative, PushBackByte, GetLength,
          CanSeek,   nullptr,    nullptr} {}

WavpackDecoder CDecoderCommon::OpenDecoder(IVTReader* reader, int flags) {
    char error[kErrorTextBytes] = {};
    return WavpackDecoder(WavpackOpenFileInputEx64(&m_streamCallbacks, reader, m_correctionReader.get(), error, flags,
                                                   /*norm_offset=*/0));
}
