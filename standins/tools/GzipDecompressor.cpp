/*
 * Unpacks gzip data piece by piece, from a file or from memory. A `Source` supplies compressed
 * input, and `GzipStream` runs zlib over it until the caller's buffer is full or the data ends or
 * fails. Several gzip members in a row come out as one continuous stream.
 */
#include "standins/tools/GzipDecompressor.h"

#include "foundation/Win32.h"

#include <zlib.h>

#include <memory>
#include <new>

#include "foundation/files/VTFile.h"
#include "foundation/system/VTHandle.h"
#include "foundation/text/VTString.h"

namespace {

/// Accept gzip's header and trailer, and nothing else.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kFileStep = 65536;
constexpr Bytef kGzipFirstByte = 0x1F;

/// Where the compressed bytes come from.
class Source {
public:
    virtual ~Source() = default;
    /// Points the stream at more input; false when there is none.
    virtual bool Refill(z_stream& stream) = 0;
};

class BufferSource final : public Source {
public:
    // The bytes are not copied, so the caller must keep them until the stream is deleted.
    BufferSource(const void* data, int length) : m_data(static_cast<const Bytef*>(data)), m_length(length) {}

    bool Refill(z_stream& stream) override {
        // The whole buffer goes out in one piece, so a second call means the end.
        if (m_given) return false;
        m_given = true;
        stream.next_in = const_cast<Bytef*>(m_data);
        stream.avail_in = static_cast<uInt>(m_length);
        return m_length > 0;
    }

private:
    const Bytef* m_data;
    int m_length;
    bool m_given = false;
};

class FileSource final : public Source {
public:
    explicit FileSource(VTHandle file) : m_file(std::move(file)), m_buffer(std::make_unique<Bytef[]>(kFileStep)) {}

    bool Refill(z_stream& stream) override {
        DWORD read = 0;
        if (!ReadFile(m_file.get(), m_buffer.get(), kFileStep, &read, nullptr) || read == 0) return false;
        stream.next_in = m_buffer.get();
        stream.avail_in = read;
        return true;
    }

private:
    VTHandle m_file;
    std::unique_ptr<Bytef[]> m_buffer;
};

class GzipStream final : public VTDeletable<IVTGzipStream> {
public:
    explicit GzipStream(std::unique_ptr<Source> source) : m_source(std::move(source)) {
        m_ready = inflateInit2(&m_stream, kGzipWindowBits) == Z_OK;
        m_state = m_ready ? State::Reading : State::Failed;
    }
    ~GzipStream() override {
        // Only a stream that zlib has set up may be ended.
        if (m_ready) inflateEnd(&m_stream);
    }

    int Read(void* buffer, int bytes) override {
        if (m_state == State::Failed) return kFailed;
        if (m_state == State::Ended || bytes <= 0 || !buffer) return 0;

        m_stream.next_out = static_cast<Bytef*>(buffer);
        m_stream.avail_out = static_cast<uInt>(bytes);
        while (m_stream.avail_out > 0 && m_state == State::Reading) Step();
        // zlib counts `avail_out` down, so the difference is what this call wrote.
        const int produced = bytes - static_cast<int>(m_stream.avail_out);
        // What came before the damage is handed out first; the failure follows with the next call.
        return produced > 0 ? produced : m_state == State::Failed ? kFailed : 0;
    }

private:
    // `Ended` and `Failed` are final; no step leads back to `Reading`.
    enum class State { Reading, Ended, Failed };
    static constexpr int kFailed = -1;

    void Step() {
        // Leftover input is used up before more is fetched, since a refill overwrites `next_in`
        // and, for a file, the buffer behind it.
        if (m_stream.avail_in == 0 && !m_source->Refill(m_stream)) {
            // Input that ends inside a member is cut, and one without any member is no gzip data.
            m_state = m_inMember || m_members == 0 ? State::Failed : State::Ended;
            return;
        }
        if (!m_inMember) StartMember();
        if (m_state != State::Reading) return;

        // `Z_BUF_ERROR` with no input left only means that zlib needs more, which the next step
        // fetches. With input remaining it counts as damage.
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // Input behind the trailer stays in the stream, and the next step takes it for the
            // start of a new member.
            m_inMember = false;
        } else if (result != Z_OK && !(result == Z_BUF_ERROR && m_stream.avail_in == 0)) {
            m_state = State::Failed;
        }
    }

    /// A further member must begin like one; after the first, anything else is damage.
    void StartMember() {
        if (m_members > 0) {
            // At least one byte is present here, because `Step` refills first. The reset readies
            // zlib for another header and keeps the window setting.
            if (m_stream.next_in[0] != kGzipFirstByte || inflateReset(&m_stream) != Z_OK) {
                m_state = State::Failed;
                return;
            }
        }
        ++m_members;
        m_inMember = true;
    }

    std::unique_ptr<Source> m_source;
    // Zeroed, so that zlib finds null allocator fields and uses its own.
    z_stream m_stream{};
    bool m_ready = false;
    State m_state = State::Failed;
    bool m_inMember = false;
    int m_members = 0;
};

}  // namespace

IVTGzipStream* GzipDecompressor::OpenFile(const wchar_t* path) {
    VTHandle file = OwnHandle(CreateFileW(ExtendedLengthPath(path).GetText(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return nullptr;
    return new (std::nothrow) GzipStream(std::make_unique<FileSource>(std::move(file)));
}

IVTGzipStream* GzipDecompressor::OpenBuffer(const void* data, int length) {
    // A length of 0 still gives a stream, whose first read fails because no member was found.
    if (!data || length < 0) return nullptr;
    return new (std::nothrow) GzipStream(std::make_unique<BufferSource>(data, length));
}
