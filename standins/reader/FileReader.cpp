/*
 * Reads through one Windows file handle, whose own file pointer is the reading position, so `Read`
 * and `Seek` affect each other.
 */
#include "standins/reader/FileReader.h"

#include "foundation/files/VTFile.h"

FileReader::FileReader(const wchar_t* path)
    : m_file(OwnHandle(CreateFileW(ExtendedLengthPath(path).GetText(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr))) {}

int FileReader::Read(void* buffer, int bytes) {
    DWORD read = 0;
    if (!m_file || bytes < 0 || (bytes > 0 && !buffer)) return -1;
    // 0 means the end of the file and -1 a failure; fewer bytes than asked for is a success.
    return ReadFile(m_file.get(), buffer, static_cast<DWORD>(bytes), &read, nullptr) ? static_cast<int>(read) : -1;
}

int64_t FileReader::GetSize() {
    LARGE_INTEGER size{};
    return m_file && GetFileSizeEx(m_file.get(), &size) ? size.QuadPart : -1;
}

int64_t FileReader::GetPosition() {
    LARGE_INTEGER position{};
    // Moving by nothing from the current place only reports it.
    return m_file && SetFilePointerEx(m_file.get(), {}, &position, FILE_CURRENT) ? position.QuadPart : -1;
}

void FileReader::Seek(int64_t offset, SeekOrigin origin) {
    // `origin` is passed on as a number, so `SeekOrigin` has to match these values.
    static_assert(FILE_BEGIN == 0 && FILE_CURRENT == 1 && FILE_END == 2);
    if (m_file) SetFilePointerEx(m_file.get(), {.QuadPart = offset}, nullptr, static_cast<DWORD>(origin));
}
