#pragma once

#include "foundation/contracts/IVTReader.h"

/// What a reader does with the operations that do not apply to it: it writes nothing, reports nothing and takes no
/// settings.
class ReaderBase : public VTDeletable<IVTReader> {
public:
    void Abort() override {}
    int Write(const void*, int) override { return -1; }
    bool Truncate() override { return false; }
    bool CanAbort() override { return false; }
    BSTR GetInfo(const wchar_t*) override { return nullptr; }
    void SetTimeout(int) override {}
    void SetRequestBody(const void*, int) override {}
    void SetInfo(const wchar_t*) override {}
    void SetProperty(const wchar_t*, const wchar_t*) override {}
    void Configure(int) override {}
    bool IsFinished() override { return true; }
};
