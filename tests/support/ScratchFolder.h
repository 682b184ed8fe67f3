#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/text/VTString.h"
#include "tests/support/StringPrinter.h"

/// A new folder beside the test program, removed with everything in it at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(test->test_suite_name()) + "." + test->name();
        m_path = std::filesystem::absolute(std::filesystem::path(name)).wstring() + L"\\";
        RemoveTree(m_path);
        std::filesystem::create_directories(m_path);
    }
    /// A folder of a given name, which may exist.
    explicit ScratchFolder(std::wstring path) : m_path(std::move(path)) {
        RemoveTree(m_path);
        std::filesystem::create_directories(m_path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { RemoveTree(m_path); }

    /// Ends with a backslash.
    const std::wstring& Path() const { return m_path; }
    VTString operator/(std::wstring_view name) const { return VTString((m_path + std::wstring(name)).c_str()); }

    /// The path in the form that Windows takes at any length.
    static std::wstring LongForm(const std::wstring& path) { return L"\\\\?\\" + path; }

private:
    /// Removes the folder and what it holds, however long their names.
    static void RemoveTree(const std::wstring& folder);

    std::wstring m_path;
};

/// Writes the bytes to a file, which is replaced.
void WriteTestFile(const VTString& path, std::string_view bytes);
/// The whole file; empty when it cannot be read.
std::string ReadTestFile(const VTString& path);
/// Whether anything, file or folder, has that name.
bool PathExists(const VTString& path);
