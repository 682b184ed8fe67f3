#pragma once

#include "foundation/contracts/IVTDllString.h"
#include "foundation/text/VTString.h"

/// Lends a `VTString` to another module for the length of one call.
class VTDllString final : public IVTDllString {
public:
    explicit VTDllString(VTString& target) : m_target(target) {}
    VTDllString(const VTDllString&) = delete;
    VTDllString& operator=(const VTDllString&) = delete;

    const wchar_t* GetText() override;
    void SetText(const wchar_t* text, int length) override;
    void Empty() override;
    wchar_t* GetBuffer(int chars, bool keepContents) override;
    void ReleaseBuffer(int length) override;

private:
    VTString& m_target;
};
