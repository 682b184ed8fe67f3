#pragma once

#include <string>

#include "foundation/contracts/IVTProductInfo.h"
#include "tests/support/FakeTools.h"

/// Product information whose loading succeeds or fails with a given reason.
class FakeProductInfo final : public IVTProductInfo {
public:
    bool succeeds = true;
    const wchar_t* reason = L"";
    int loads = 0;
    std::wstring product = L"(none)";

    bool Load(const wchar_t* name, BSTR* error, int, int) override {
        ++loads;
        product = name;
        if (succeeds) return true;
        SysFreeString(*error);
        *error = SysAllocString(reason);
        return false;
    }
    void GetGenericFolder(BSTR* folder) override { *folder = nullptr; }
    COLORREF GetColor(int, int) override { return 0; }
};

/// A tools module whose product information exists only once it has been asked to create it.
class ProductTools : public FakeTools {
public:
    /// Null: the module has no product information to offer.
    FakeProductInfo* info = nullptr;
    bool created = false;
    int readyCalls = 0;

    IVTProductInfo* GetProductInfo(bool create) override {
        created = created || create;
        return created ? info : nullptr;
    }
    void ProductInfoLoaded(int) override { ++readyCalls; }
};
