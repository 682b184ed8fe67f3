/*
 * Writes, reads and finds test files with the standard library, including paths too long for plain
 * Windows calls.
 */
#include "tests/foundation/filesystem/ScratchFolder.h"

#include "foundation/Win32.h"

#include <fstream>
#include <iterator>

namespace {

std::filesystem::path Native(const VTString& path) {
    const std::wstring text(path.View());
    // From MAX_PATH (260) units on, a path needs the long form; one that already has the prefix
    // stays as it is.
    return text.size() >= MAX_PATH && !text.starts_with(L"\\\\?\\") ? ScratchFolder::LongForm(text) : text;
}

}  // namespace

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
    // With the error code nothing is thrown.
    return std::filesystem::exists(Native(path), ignored);
}
