#include "standins/host/parts/OutputFile.h"

#include "foundation/Win32.h"

OutputFile::~OutputFile() {
    if (!m_file) return;
    m_file.reset();
    DeleteFileW(m_path.c_str());
}

bool OutputFile::Create(const std::wstring& path) {
    m_path = path;
    m_file = OwnHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    return m_file != nullptr;
}

bool OutputFile::Write(std::span<const uint8_t> bytes) {
    DWORD written = 0;
    return m_file && WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool OutputFile::WriteAtStart(std::span<const uint8_t> bytes) {
    return m_file && SetFilePointerEx(m_file.get(), {}, nullptr, FILE_BEGIN) && Write(bytes);
}

bool OutputFile::Complete() {
    // CloseHandle reports what the file system could not finish.
    return m_file && CloseHandle(m_file.release());
}
