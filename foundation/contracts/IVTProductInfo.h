#pragma once

#include "foundation/Win32.h"

// The indexes of `IVTProductInfo::GetColor`.
inline constexpr int kThemeText = 0;
inline constexpr int kThemeTooltipBackground = 1;
inline constexpr int kThemeEdgeHighlight = 2;
inline constexpr int kThemeEdgeShadow = 3;
inline constexpr int kThemeDialogBackground = 4;
inline constexpr int kThemeStaticText = 35;
inline constexpr int kThemeStaticDisabledText = 36;
inline constexpr int kThemeStaticHoverText = 37;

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
