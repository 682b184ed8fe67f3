/*
 * Decides how large a pop-up opens and where, and stores its place for the next time.
 * `PlaceAndShow` settles the size, lets `Place` restore the saved record or centre the window over
 * its owner, corrects the size, and only then lays out and shows. `SavePlacement` writes the
 * record that `RestorePlacement` reads, so the two must agree on its units and its 44 bytes.
 * Moving a window runs handlers that may delete the pop-up, which is why the steps are separated
 * by probes.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/containers/VTByteBuffer.h"
#include "foundation/containers/VTDllBuffer.h"
#include "foundation/system/VTSettings.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/dialogs/VTPopupWnd.h"
#include "toolkit/windows/VTMonitor.h"
#include "toolkit/windows/WndMessages.h"

// Choosing the size, restoring and saving the placement, centring over the owner and keeping the window on screen.

namespace {

/// The size of a pop-up that asks for none it can have.
constexpr SIZE kFallbackSize{320, 180};
/// A pop-up narrower or lower than this cannot be found by the user, and is centred again.
constexpr int kSmallestVisible = 16;
/// A placement with this flag was saved in logical units.
constexpr UINT kPlacementLogical = 0x100;
constexpr DWORD kPlacementBytes = sizeof(WINDOWPLACEMENT);
// The structure is stored byte for byte in the settings, so a change of its size would make saved
// records unreadable.
static_assert(kPlacementBytes == 44);

constexpr wchar_t kMaximiseOffscreenSetting[] = L"Maximize Offscreen Windows";
constexpr UINT kMaximiseDelayMs = 10;
constexpr UINT kForegroundDelayMs = 20;

/// The whole-number factor between logical units and the saved ones, or 1 when the display is not enlarged.
int PlacementFactor() {
    const double scale = DpiScaler().GetScale();
    // Rounded to the nearest whole number: a scale of 1.25 gives 1, 1.5 gives 2. Saving and
    // restoring both use it.
    return scale > 1 ? static_cast<int>(std::lround(scale)) : 1;
}

POINT Multiplied(const POINT& point, int factor) {
    return {point.x * factor, point.y * factor};
}

POINT Divided(const POINT& point, int factor) {
    // Whole-number division drops the remainder: at factor 2 a coordinate of 101 is saved as 50
    // and comes back as 100.
    return {point.x / factor, point.y / factor};
}

RECT Multiplied(const RECT& rect, int factor) {
    return {rect.left * factor, rect.top * factor, rect.right * factor, rect.bottom * factor};
}

RECT Divided(const RECT& rect, int factor) {
    return {rect.left / factor, rect.top / factor, rect.right / factor, rect.bottom / factor};
}

bool IsSmallerThanVisible(const RECT& rect) {
    const int smallest = Scaled(kSmallestVisible);
    // One short side is enough. At a scale of 1.5 the limit is 24 pixels, so a window 400 by 20
    // counts as too small.
    return Width(rect) < smallest || Height(rect) < smallest;
}

}  // namespace

// Showing

bool VTPopupWnd::PlaceAndShow(SIZE& size) {
    size = ChooseSize(size);
    // Without a window the call only reports the size it would choose.
    if (!IsWindow()) {
        m_creating = false;
        return true;
    }
    const VTWndDeleteProbe probe(this);
    const int command = Place(size);
    if (!probe.IsUsable()) return true;
    EnsureSize(size);
    if (!probe.IsUsable()) return true;

    // Must precede `Relayout`, because `CanLayout` refuses while the flag is set. The controls are
    // thus laid out at the final size before the window becomes visible.
    m_creating = false;
    Relayout();
    if (!probe.IsUsable()) return true;
    ShowWindow(command);
    if (!probe.IsUsable()) return true;
    // Bringing the window forward would activate it, which SW_SHOWNOACTIVATE is meant to avoid.
    if (command != SW_SHOWNOACTIVATE) SetTimer(kForegroundTimer, kForegroundDelayMs);
    return true;
}

SIZE VTPopupWnd::ChooseSize(const SIZE& requested) const {
    SIZE size = requested;
    if (size == SIZE{}) size = GetIdealSize({});
    // One bad dimension replaces both: 300 by 0 is not the 0 by 0 that asks for the ideal size, so
    // it becomes the scaled 320 by 180.
    if (size.cx < 1 || size.cy < 1) size = Scaled(kFallbackSize);
    return size;
}

int VTPopupWnd::Place(SIZE& size) {
    const VTString key = GetPlacementKey();
    if (!key.IsEmpty()) {
        const VTSettings settings(GetSettingsSection().GetText());
        VTByteBuffer saved;
        VTDllBuffer savedBuffer(saved);
        IVTSettingsSection* section = settings.GetSection();
        if (section && section->ReadBinary(key.GetText(), &savedBuffer) && saved.GetSize() <= kPlacementBytes) {
            WINDOWPLACEMENT placement{};
            // A record shorter than the structure leaves the remaining fields zero; one longer
            // than 44 bytes has been refused above and counts as not saved.
            if (!saved.IsEmpty()) std::memcpy(&placement, saved.GetData(), static_cast<size_t>(saved.GetSize()));
            return RestorePlacement(placement, size);
        }
        const VTWndDeleteProbe probe(this);
        KeepOnScreen(size, GetWindowRect());
        if (!probe.IsUsable()) return SW_SHOWNORMAL;
    }
    MoveOverOwner(size, 0);
    return SW_SHOWNORMAL;
}

int VTPopupWnd::RestorePlacement(WINDOWPLACEMENT placement, SIZE& size) {
    const int factor = PlacementFactor();
    // A record without the flag is already in physical pixels and is taken as it stands.
    if (factor > 1 && (placement.flags & kPlacementLogical)) {
        placement.rcNormalPosition = Multiplied(placement.rcNormalPosition, factor);
        placement.ptMinPosition = Multiplied(placement.ptMinPosition, factor);
        placement.ptMaxPosition = Multiplied(placement.ptMaxPosition, factor);
    }
    RECT& normal = placement.rcNormalPosition;
    if (RestoresSize() && GetResizeMode() != ResizeMode::Fixed) {
        // Handed back to the caller too, so that `EnsureSize` compares with the restored size and
        // not with the requested one.
        size = SizeOf(normal);
    } else {
        // Only the corner is kept. A saved 100,100 to 500,400 with a chosen size of 320 by 180
        // becomes 100,100 to 420,280.
        normal = MakeRect(TopLeft(normal), size);
    }

    int command = placement.showCmd ? static_cast<int>(placement.showCmd) : SW_SHOWNORMAL;
    // Only the plain ways of showing are replaced, so a window saved as maximised still opens
    // maximised.
    if (RestoresNoActivate() && (command == SW_SHOWNORMAL || command == SW_SHOW)) command = SW_SHOWNOACTIVATE;

    placement.length = kPlacementBytes;
    // The window is placed hidden, and the real command is returned for `PlaceAndShow` to use
    // after layout.
    placement.showCmd = SW_HIDE;
    const VTWndDeleteProbe probe(this);
    bool applied = false;
    {
        const PlacingScope placing(*this);
        applied = SetWindowPlacement(GetHWND(), &placement) != 0;
    }
    if (!probe.IsUsable()) return command;
    // The system call hid the window directly, so our own record of its visibility is brought into
    // line.
    if (applied) m_visible = false;
    KeepOnScreen(size, normal);
    return command;
}

void VTPopupWnd::MoveOverOwner(const SIZE& size, unsigned flags) {
    const VTWndDeleteProbe probe(this);
    const RECT centred = CentreOverOwner(size, GetThreadId(), GetParent());
    if (probe.IsUsable()) SetWindowPos(centred, flags, {});
}

void VTPopupWnd::EnsureSize(const SIZE& size) {
    const RECT window = GetWindowRect();
    if (SizeOf(window) == size) return;
    std::fprintf(stderr, "Popup rect created (window rect was bad): coords x,y,x1,y1 %d,%d,%d,%d sizePopup %d,%d\n",
                 static_cast<int>(window.left), static_cast<int>(window.top), static_cast<int>(window.right),
                 static_cast<int>(window.bottom), static_cast<int>(size.cx), static_cast<int>(size.cy));
    // SWP_NOMOVE makes the origin of this rectangle irrelevant; only its size is applied.
    SetWindowPos(MakeRect(size), SWP_NOMOVE | SWP_NOACTIVATE, {});
}

// Saving

void VTPopupWnd::SavePlacement() const {
    // A minimised pop-up is not saved, so the previous record stays and it does not reopen
    // minimised. A maximised one is: Windows reports its normal rectangle along with the maximised
    // state.
    if (!IsWindow() || IsIconic()) return;
    const VTString key = GetPlacementKey();
    if (key.IsEmpty()) return;

    WINDOWPLACEMENT placement{};
    placement.length = kPlacementBytes;
    if (!GetWindowPlacement(GetHWND(), &placement)) return;
    const int factor = PlacementFactor();
    if (factor > 1) {
        placement.rcNormalPosition = Divided(placement.rcNormalPosition, factor);
        placement.ptMinPosition = Divided(placement.ptMinPosition, factor);
        placement.ptMaxPosition = Divided(placement.ptMaxPosition, factor);
    }
    // Set at factor 1 too, where both units are the same, so that a record saved on a plain
    // display is enlarged when restored on a scaled one.
    placement.flags |= kPlacementLogical;

    const VTSettings settings(GetSettingsSection().GetText());
    if (IVTSettingsSection* section = settings.GetSection()) {
        section->WriteBinary(key.GetText(), &placement, kPlacementBytes, 0, 0);
    }
}

// Centring and keeping on screen

RECT VTPopupWnd::CentreOverOwner(const SIZE& size, DWORD thread, VTWndPtr owner) {
    VTWndPtr target = owner;
    // The owner may name another window to centre over; 0 keeps the owner itself. It is asked only
    // on the pop-up's own thread, as sending to another would wait for that thread to answer.
    if (target && target->GetThreadId() == thread) {
        const LRESULT other = target->SendMessage(kMsgGetCentreWindow, 0, 0);
        if (other) target = VTWndPtr(reinterpret_cast<HWND>(other));
    }
    RECT area = GetWndRect(target);
    if (!target || IsEmpty(area)) {
        VTMonitor monitors;
        monitors.Select(0);
        area = monitors.GetWorkArea();
    }
    // Over an owner 800 by 600, a size of -1 by 200 becomes 800 by 200.
    const SIZE extent{size.cx < 0 ? Width(area) : size.cx, size.cy < 0 ? Height(area) : size.cy};
    return FitRectToMonitors(CentredIn(area, extent));
}

bool VTPopupWnd::KeepOnScreen(const SIZE& size, const RECT& rect) {
    const VTWndDeleteProbe probe(this);
    // Judged by `rect`, not by the window's present place. It is enough that its centre lies on a
    // monitor, so a window partly outside stays where it is. Minimised windows are left out
    // because Windows parks them off screen.
    if (!IsIconic() && (!IsOnAnyMonitor(Centre(rect)) || IsSmallerThanVisible(rect))) {
        SetWindowPos(MakeRect(size), 0, {});
        if (!probe.IsUsable()) return true;
        // Centres with the size the window really took, which may differ from the one asked for.
        MoveOverOwner(SizeOf(GetWindowRect()), SWP_SHOWWINDOW);
        if (!probe.IsUsable()) return true;
    }
    if (GetResizeMode() != ResizeMode::Free) return true;
    const bool maximise = VTSettings(kPropertiesSection).GetInt(kMaximiseOffscreenSetting, 1) != 0;
    // Put off by a timer because the window is still hidden while `Place` runs; the setting counts
    // as on when it is absent.
    if (maximise && SticksOutOfWorkArea()) SetTimer(kMaximiseTimer, kMaximiseDelayMs);
    return true;
}

bool VTPopupWnd::SticksOutOfWorkArea() const {
    const RECT window = GetWindowRect();
    VTMonitor monitors;
    monitors.SelectNearest(window);
    // Any part outside is enough, so a window spread over two monitors or reaching under the
    // taskbar counts.
    return !Contains(monitors.GetWorkArea(), window);
}
