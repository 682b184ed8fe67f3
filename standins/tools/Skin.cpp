#include "standins/tools/Skin.h"

#include <utility>

#include "foundation/contracts/IVTImageAppDLL.h"
#include "foundation/contracts/IVTProductInfo.h"
#include "standins/tools/Services.h"
#include "standins/tools/SettingsFile.h"
#include "standins/tools/Theme.h"
#include "standins/tools/WindowServices.h"

namespace {

constexpr int kVisualStates = 4;

constexpr SkinElementDescription kDialogBack{
    .name = kSkinDialogBack, .designSize = {16, 16}, .frames = 1, .hasTransparency = false, .paint = PaintDialogBack};
constexpr SkinElementDescription kButton{.name = kSkinButton,
                                         .designSize = {75, 23},
                                         .frames = kVisualStates,
                                         .hasTransparency = true,
                                         .paint = PaintButton};
constexpr SkinElementDescription kCheckBox{.name = kSkinCheckBox,
                                           .designSize = {16, 16},
                                           .frames = kVisualStates * kSkinCheckBoxFramesPerState,
                                           .hasTransparency = true,
                                           .paint = PaintCheckBox};

constexpr std::pair<const wchar_t*, COLORREF> kTextColours[] = {
    {kSkinTextColor, kTextColour},
    {kSkinPressedTextColor, kDarkAccentColour},
    {kSkinDisabledTextColor, kDisabledTextColour},
};

bool IsSameName(const wchar_t* name, const wchar_t* known) {
    return name && lstrcmpiW(name, known) == 0;
}

}  // namespace

Skin::Skin() : Skin(*Service<WindowServices>(/*create=*/true)->GetDpiScaler(/*create=*/true)) {}

Skin::Skin(IVTDpiScaler& scaler) : m_elements{{{kDialogBack, scaler}, {kButton, scaler}, {kCheckBox, scaler}}} {}

bool Skin::Load() {
    const VTScopedLock lock(m_loadLock);
    if (!m_imageModule) VTLoadLibrary(m_imageModule, (GetToolsFolder() + L"VTImage.dll").GetText());
    const auto getImageModule = m_imageModule.Find<IVTImageAppDLL*()>("GetVTImageAppDLL");
    if (!getImageModule) return false;

    for (SkinElement& element : m_elements) {
        if (!element.IsValid()) element.SetImage(VTOwned<IVTCanvas>(getImageModule()->CreateCanvas()));
    }
    return true;
}

IVTSkinElement* Skin::GetElement(const wchar_t* section, const wchar_t* name, bool) {
    if (!IsSameName(section, kSkinFrameSection)) return nullptr;
    for (SkinElement& element : m_elements) {
        if (IsSameName(name, element.Name())) return &element;
    }
    return nullptr;
}

COLORREF Skin::GetColor(const wchar_t*, const wchar_t* key, COLORREF defaultColour, bool, bool, int) {
    for (const auto& [known, colour] : kTextColours) {
        if (IsSameName(key, known)) return colour;
    }
    return defaultColour;
}

void Skin::Apply(IVTCanvas* surface) {
    if (!surface) return;
    const RECT* margins = surface->GetMargins();
    const RECT inset = margins ? *margins : RECT{};
    const RECT body{inset.left, inset.top, surface->GetWidth() - inset.right, surface->GetHeight() - inset.bottom};
    surface->FrameRect(body, ThemeColour(kThemeEdgeShadow), kOpaque);
}
