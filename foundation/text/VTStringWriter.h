#pragma once

#include "foundation/text/VTString.h"

/// Holds a string's buffer for a scope, and releases it at the recorded length however the scope ends.
///
///     VTStringWriter writer(title, room);
///     writer.SetLength(GetWindowTextW(window, writer.Data(), room + 1));
///
/// The string must be left alone until the writer is gone; in particular, return it from an outer scope.
class VTStringWriter {
public:
    /// Room for `chars` units and a terminator. The recorded length starts as that of the contents that are kept.
    VTStringWriter(VTString& target, int chars, bool exact = true, bool keepContents = false)
        : m_target(target),
          m_data(target.GetBuffer(chars, exact, keepContents)),
          m_length(keepContents ? target.GetLength() : 0) {
        m_data[m_length] = L'\0';
    }
    VTStringWriter(const VTStringWriter&) = delete;
    VTStringWriter& operator=(const VTStringWriter&) = delete;
    ~VTStringWriter() { m_target.ReleaseBuffer(m_length); }

    wchar_t* Data() const { return m_data; }
    /// `VTString::kUpToTerminator` has the text measured at the end.
    void SetLength(int length) { m_length = length; }

    /// Write behind the recorded length and advance it. The caller has asked for the room.
    void Put(wchar_t unit) { m_data[m_length++] = unit; }
    void Put(std::wstring_view text) {
        std::char_traits<wchar_t>::move(m_data + m_length, text.data(), text.size());
        m_length += static_cast<int>(text.size());
    }

private:
    VTString& m_target;
    wchar_t* m_data;
    int m_length;
};
