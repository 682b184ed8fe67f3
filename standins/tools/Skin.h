#pragma once

#include <array>

#include "foundation/system/VTModuleHandle.h"
#include "standins/tools/SkinElement.h"

/// The one built-in skin: a light dialog with rounded buttons and check boxes.
class Skin final : public IVTSkin, private IVTSkinPainter {
public:
    Skin();

    bool Load() override;
    void Activate(int) override {}
    IVTSkinElement* GetElement(const wchar_t* section, const wchar_t* name, bool useDefault) override;
    /// Every section has the same colours.
    COLORREF GetColor(const wchar_t* section, const wchar_t* key, COLORREF defaultColour, bool useDefault, bool inherit,
                      int reserved) override;
    IVTSkinPainter* GetPainter() override { return this; }

private:
    explicit Skin(IVTDpiScaler& scaler);

    /// Gives the surface a thin border.
    void Apply(IVTCanvas* surface) override;

    VTCriticalSection m_loadLock;
    /// Keeps the code of the elements' images loaded: clients free the image module before this one.
    VTModuleHandle m_imageModule;
    std::array<SkinElement, 3> m_elements;
};
