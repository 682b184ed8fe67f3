#pragma once

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/contracts/IVTReader.h"
#include "tests/support/TestReader.h"

/// Readers over local files, as the host's factory makes them: a missing file gives a reader that is not open. It
/// counts the readers that are alive and records the paths asked for.
class FileReaderFactory final : public IVTReaderFactory {
public:
    int liveReaders = 0;
    std::vector<std::wstring> requested;
    /// Paths for which no reader at all is made.
    std::set<std::wstring> refused;

    IVTReader* Open(const wchar_t* path, bool writable, int) override {
        requested.emplace_back(path);
        if (refused.contains(path)) return nullptr;
        return new FileReader(path, writable, liveReaders);
    }

private:
    class FileReader final : public TestReader {
    public:
        FileReader(const wchar_t* path, bool writable, int& live) : m_live(live) {
            ++m_live;
            m_file.reset(_wfopen(path, writable ? L"r+b" : L"rb"));
        }
        ~FileReader() override { --m_live; }

        bool IsOpen() override { return m_file != nullptr; }
        int Read(void* buffer, int bytes) override {
            return m_file && bytes > 0 ? static_cast<int>(std::fread(buffer, 1, bytes, m_file.get())) : 0;
        }
        int Write(const void* buffer, int bytes) override {
            return m_file ? static_cast<int>(std::fwrite(buffer, 1, bytes, m_file.get())) : 0;
        }
        int64_t GetSize() override {
            if (!m_file) return -1;
            const int64_t position = _ftelli64(m_file.get());
            _fseeki64(m_file.get(), 0, SEEK_END);
            const int64_t size = _ftelli64(m_file.get());
            _fseeki64(m_file.get(), position, SEEK_SET);
            return size;
        }
        int64_t GetPosition() override { return m_file ? _ftelli64(m_file.get()) : -1; }
        void Seek(int64_t offset, SeekOrigin origin) override {
            if (m_file) _fseeki64(m_file.get(), offset, static_cast<int>(origin));
        }
        bool Truncate() override { return false; }

    private:
        struct Closer {
            void operator()(std::FILE* file) const { std::fclose(file); }
        };

        int& m_live;
        std::unique_ptr<std::FILE, Closer> m_file;
    };
};
