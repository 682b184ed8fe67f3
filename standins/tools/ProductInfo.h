#pragma once

#include "foundation/contracts/IVTProductInfo.h"

/// Knows one product: the player, which an empty name stands for too.
class ProductInfo final : public IVTProductInfo {
public:
    bool Load(const wchar_t* product, BSTR* error, int, int) override;
    /// Empty, which leaves the caller with its own folder under the application data.
    void GetGenericFolder(BSTR* folder) override;
    COLORREF GetColor(int index, int) override;
};
