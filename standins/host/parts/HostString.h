#pragma once

#include <string>

#include "foundation/contracts/IVTDllString.h"

/// The host's side of a string that the plug-in fills.
class HostString final : public IVTDllString {
public:
    const wchar_t* GetText() override { return m_text.c_str(); }
    void SetText(const wchar_t* text, int length) override;
    void Empty() override { m_text.clear(); }
    wchar_t* GetBuffer(int chars, bool keepContents) override;
    void ReleaseBuffer(int length) override;

    const std::wstring& Text() const { return m_text; }

private:
    std::wstring m_text;
};
