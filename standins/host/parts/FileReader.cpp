#include "standins/host/parts/FileReader.h"

namespace {

constexpr DWORD kShareWithEveryone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OpenExisting(const wchar_t* path, DWORD access) {
    return CreateFileW(path, access, kShareWithEveryone, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

/// False for an origin that the contract does not know.
bool MoveMethodOf(SeekOrigin origin, DWORD& method) {
    switch (origin) {
        case SeekOrigin::Start: method = FILE_BEGIN; return true;
        case SeekOrigin::Current: method = FILE_CURRENT; return true;
        case SeekOrigin::End: method = FILE_END; return true;
    }
    return false;
}

}  // namespace

FileReader::FileReader(const wchar_t* path, bool writable) {
    if (!path) return;
    // The mark is asked for first: under Wine, a user with the rights of root could open such a file for writing.
    const DWORD attributes = GetFileAttributesW(path);
    if (writable && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY)) {
        m_file = OwnHandle(OpenExisting(path, GENERIC_READ | GENERIC_WRITE));
        // A read-only file, or one that another program shares only for reading.
        if (!m_file && GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_SHARING_VIOLATION) return;
    }
    if (!m_file) m_file = OwnHandle(OpenExisting(path, GENERIC_READ));
}

int FileReader::Read(void* buffer, int bytes) {
    DWORD done = 0;
    if (!m_file || bytes < 0 || (bytes > 0 && !buffer)) return -1;
    if (!ReadFile(m_file.get(), buffer, static_cast<DWORD>(bytes), &done, nullptr)) return -1;
    return static_cast<int>(done);
}

int FileReader::Write(const void* buffer, int bytes) {
    DWORD done = 0;
    if (!m_file || bytes < 0 || (bytes > 0 && !buffer)) return -1;
    if (!WriteFile(m_file.get(), buffer, static_cast<DWORD>(bytes), &done, nullptr)) return -1;
    return static_cast<int>(done);
}

int64_t FileReader::GetSize() {
    LARGE_INTEGER size{};
    return m_file && GetFileSizeEx(m_file.get(), &size) ? size.QuadPart : -1;
}

int64_t FileReader::GetPosition() {
    LARGE_INTEGER position{};
    return m_file && SetFilePointerEx(m_file.get(), {}, &position, FILE_CURRENT) ? position.QuadPart : -1;
}

void FileReader::Seek(int64_t offset, SeekOrigin origin) {
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    DWORD method = 0;
    if (m_file && MoveMethodOf(origin, method)) SetFilePointerEx(m_file.get(), distance, nullptr, method);
}

bool FileReader::Truncate() {
    return m_file && SetEndOfFile(m_file.get());
}

IVTReader* FileReaderFactory::Open(const wchar_t* path, bool writable, int /*mode*/) {
    return new FileReader(path, writable);
}
