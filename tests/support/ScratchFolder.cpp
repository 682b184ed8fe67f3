/*
 * Does the file work for tests on paths that may exceed MAX_PATH. The helpers for single files add
 * the long-path prefix only when a path needs it, while RemoveTree puts it on every path.
 */
#include "tests/support/ScratchFolder.h"

#include "foundation/Win32.h"

#include <fstream>
#include <iterator>

namespace {

std::filesystem::path Native(const VTString& path) {
    const std::wstring text(path.View());
    // MAX_PATH is 260 and counts the terminator: a path of 259 characters passes as it is, one of
    // 260 gets the prefix.
    return text.size() >= MAX_PATH && !text.starts_with(L"\\\\?\\") ? ScratchFolder::LongForm(text) : text;
}

}  // namespace

// The folder must end with a backslash, because names are appended to it directly.
void ScratchFolder::RemoveTree(const std::wstring& folder) {
    const std::wstring prefixed = folder.starts_with(L"\\\\?\\") ? folder : LongForm(folder);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((prefixed + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two entries would lead back into the same folder or out to its
            // parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = prefixed + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                // DeleteFileW refuses read-only files.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        // An open search would keep the folder from being removed.
        FindClose(search);
    }
    RemoveDirectoryW(prefixed.c_str());
}

void WriteTestFile(const VTString& path, std::string_view bytes) {
    std::ofstream file(Native(path), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

std::string ReadTestFile(const VTString& path) {
    std::ifstream file(Native(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool PathExists(const VTString& path) {
    std::error_code ignored;
    return std::filesystem::exists(Native(path), ignored);
}
