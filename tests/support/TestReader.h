#pragma once

#include "foundation/contracts/IVTReader.h"

/// The base of the tests' readers. What only a network transfer needs does nothing here.
class TestReader : public VTDeletable<IVTReader> {
public:
    void Abort() override {}
    bool CanAbort() override { return false; }
    BSTR GetInfo(const wchar_t*) override { return nullptr; }
    void SetTimeout(int) override {}
    void SetRequestBody(const void*, int) override {}
    void SetInfo(const wchar_t*) override {}
    void SetProperty(const wchar_t*, const wchar_t*) override {}
    void Configure(int) override {}
    bool IsFinished() override { return true; }
};
