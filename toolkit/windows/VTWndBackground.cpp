#include "toolkit/windows/VTWndBackground.h"

#include "toolkit/core/Geometry.h"
#include "toolkit/core/VTWnd.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/windows/WndMessages.h"

namespace {

constexpr char kSystemWindowKind[] = "VTSystemWnd";

}  // namespace

void VTWndBackground::Clear() {
    kind = BackgroundKind::None;
    skinSection.Empty();
    skinName.Empty();
    skinFrame = 0;
    drawable.reset();
}

bool VTWndBackground::Draw(VTWndPtr window, CGDIBuffer& buffer, const RECT& area, RECT& clip) const {
    clip = IsEmpty(clip) ? area : Intersection(clip, area);
    IVTCanvas* canvas = buffer.GetCanvas();
    if (!canvas) return false;
    switch (kind) {
        case BackgroundKind::None: return true;
        case BackgroundKind::Colour:
            // An empty rectangle would fill the whole canvas.
            if (!IsEmpty(clip)) canvas->FillRect(clip, colour, kOpaque);
            return true;
        case BackgroundKind::Drawable:
            if (!drawable) return false;
            drawable->DrawOnto(canvas, area);
            return true;
        case BackgroundKind::SkinElement: {
            IVTSkinElement* element = FindSkinElement(skinSection.GetText(), skinName.GetText(), /*useDefault=*/true);
            if (!element) return false;
            element->Render(canvas, area, skinFrame);
            return true;
        }
        case BackgroundKind::Transparent:
            if (!window) return false;
            if (!window->IsKindOf(kSystemWindowKind)) return window->IsKindOf(kControlKind);
            if (DrawAncestors(window, buffer, area)) return true;
            [[fallthrough]];
        case BackgroundKind::Dialog: return buffer.DrawDialogBackground(area);
    }
    return false;
}

bool DrawAncestors(const VTWndPtr& window, CGDIBuffer& buffer, const RECT& area) {
    IVTCanvas* canvas = buffer.GetCanvas();
    if (!window || !canvas || !(window->GetStyle() & WS_CHILD)) return false;
    RECT onScreen = area;
    window->ClientToScreenRect(onScreen);
    for (VTWndPtr parent = window->GetParent(); parent; parent = parent->GetParent()) {
        VTPaintRequest request{.area = onScreen, .dc = nullptr, .canvas = canvas, .destination = TopLeft(area)};
        parent->ScreenToClientRect(request.area);
        if (parent->SendMessage(kMsgPaintRequest, reinterpret_cast<WPARAM>(&request), 0)) return true;
    }
    return false;
}
