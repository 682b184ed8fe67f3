#include "standins/host/parts/OutputFile.h"

#include "foundation/Win32.h"

namespace {

bool Identify(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& identity) {
    const VTHandle file = OwnHandle(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file && GetFileInformationByHandle(file.get(), &identity);
}

}  // namespace

bool IsSameFile(const std::wstring& first, const std::wstring& second) {
    BY_HANDLE_FILE_INFORMATION one{};
    BY_HANDLE_FILE_INFORMATION other{};
    return Identify(first, one) && Identify(second, other) && one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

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
