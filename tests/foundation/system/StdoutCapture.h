/*
 * Redirects standard output at the level of file descriptors, so that output from any code sharing
 * this C runtime is caught. The constructor keeps a duplicate of the old descriptor, and the
 * destructor puts it back and deletes the temporary file.
 */
#pragma once

#include "foundation/Win32.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>
#include <string>

/// While it lives, what the program writes to its standard output goes to a file instead, for `Text` to read.
class StdoutCapture {
public:
    StdoutCapture() {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"out", 0, m_path);
        // Text still buffered from before belongs to the old output, so it is written out before
        // the switch.
        std::fflush(stdout);
        m_saved = _dup(_fileno(stdout));
        m_file = _wopen(m_path, _O_RDWR | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (m_saved < 0 || m_file < 0 || _dup2(m_file, _fileno(stdout)) != 0)
            throw std::runtime_error("the standard output cannot be captured");
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    ~StdoutCapture() {
        // What is still buffered must reach the file before the old output returns.
        std::fflush(stdout);
        _dup2(m_saved, _fileno(stdout));
        _close(m_saved);
        _close(m_file);
        DeleteFileW(m_path);
    }

    /// Everything written so far.
    std::string Text() const {
        std::fflush(stdout);
        std::string text;
        // Both descriptors share one file position. Reading through to the end leaves it there, so
        // later output is appended.
        _lseek(m_file, 0, SEEK_SET);
        char block[4096];
        for (int count; (count = _read(m_file, block, sizeof block)) > 0;) text.append(block, count);
        return text;
    }

private:
    wchar_t m_path[MAX_PATH] = {};
    int m_saved = -1;
    int m_file = -1;
};
