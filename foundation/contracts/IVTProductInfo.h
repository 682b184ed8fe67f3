#pragma once

#include "foundation/Win32.h"

/// Facts about the installed player. The caller frees the texts that it is given.
class IVTProductInfo {
public:
    /// On failure `error` is replaced by the reason.
    virtual bool Load(const wchar_t* product, BSTR* error, int reserved1 = 0, int reserved2 = 0) = 0;
    virtual void GetGenericFolder(BSTR* folder) = 0;
    /// A colour of the player's theme.
    virtual COLORREF GetColor(int index, int reserved = 0) = 0;

protected:
    ~IVTProductInfo() = default;
};
