#include "toolkit/windows/VTSystemWnd.h"

#include <utility>

#include "foundation/contracts/IVTPopupList.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/files/ApplicationFolders.h"
#include "foundation/system/VTApp.h"
#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/VTWndSystemState.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/windows/CTransparentWindowHelper.h"
#include "toolkit/windows/WndMessages.h"

// Class registration, creation and attachment, subclassing, the window's life, the clipboard chain and the icon. The
// message dispatch is in VTSystemWndMessages.cpp.

namespace {

constexpr wchar_t kFallbackClass[] = L"STATIC";
constexpr wchar_t kApplicationIcon[] = L"Application.ico";
constexpr int kApplicationIconSize = 32;

HINSTANCE AppModule() {
    const VTApp* app = GetCurrentApp();
    return app ? app->GetModule() : nullptr;
}

/// Ties the pending window to its new handle. Called by the hook, and after the creation in case the hook did not run.
bool AttachPendingWindow(HWND handle) {
    VTSystemWnd* window = std::exchange(VTWndSystemState::Get().pendingWindow, nullptr);
    if (!window) return false;
    window->AttachHWND(handle);
    return window->Subclass();
}

/// Catches the first window that the thread creates, before it receives its first message.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    VTWndSystemState& state = VTWndSystemState::Get();
    if (code != HCBT_CREATEWND || !state.pendingWindow) return CallNextHookEx(nullptr, code, wParam, lParam);
    AttachPendingWindow(reinterpret_cast<HWND>(wParam));
    const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
    if (const HHOOK hook = std::exchange(state.creationHook, nullptr)) UnhookWindowsHookEx(hook);
    return result;
}

}  // namespace

/// Holds the creation lock, with the window pending and the hook installed, for the length of one creation.
class VTSystemWnd::CreationScope {
public:
    explicit CreationScope(VTSystemWnd& window) : m_state(VTWndSystemState::Get()), m_lock(m_state.creationLock) {
        m_state.pendingWindow = &window;
        m_state.creationHook = SetWindowsHookExW(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
    }
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;
    ~CreationScope() {
        m_state.pendingWindow = nullptr;
        if (const HHOOK hook = std::exchange(m_state.creationHook, nullptr)) UnhookWindowsHookEx(hook);
    }

private:
    VTWndSystemState& m_state;
    VTScopedLock m_lock;
};

void RemoveFromPopupList(HWND handle) {
    IVTTools* tools = GetTools(/*load=*/true);
    IVTPopupList* popups = tools ? tools->GetPopupList(/*create=*/false) : nullptr;
    if (!popups) return;
    for (int index = 0; index < popups->GetCount(); ++index) {
        if (popups->GetAt(index) == handle) {
            popups->RemoveAt(index);
            return;
        }
    }
}

const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    VTApp* app = GetCurrentApp();
    const HINSTANCE module = AppModule();
    WNDCLASSW existing{};
    if (GetClassInfoW(module, name, &existing)) return name;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure ? procedure : DefWindowProcW;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    if (!RegisterClassW(&windowClass)) return kFallbackClass;
    if (app) app->AddWindowClass(name);
    return name;
}

VTSystemWnd::~VTSystemWnd() {
    if (IsAttached()) {
        Unsubclass();
    } else if (m_ownsWindow && IsWindow()) {
        VTSystemWnd::Destroy();
    }
    VTSystemWnd::AttachHWND(nullptr);
}

// Creation and attachment

bool VTSystemWnd::Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                         VTWndPtr parent) {
    if (IsWindow()) return false;
    // There is no window to give a Win32 parent yet: the object notes its parent, and Windows gets it at creation. One
    // made without a parent has none, whatever the last window had.
    const bool hasParent = parent.Exists();
    VTCoreWnd::SetParent(hasParent ? parent : VTWndPtr());  // NOLINT(bugprone-parent-virtual-call)
    if (hasParent) parent = GetHwndWindow(parent);
    const wchar_t* windowClass = RegisterWindowClass(className, MessageService().GetWindowProc());
    // The window has no module of its own before its first `Initialize`, and the class is the application's.
    const HINSTANCE module = GetModule() ? GetModule() : AppModule();

    const VTWndDeleteProbe probe(this);
    {
        const CreationScope scope(*this);
        const HWND handle = CreateWindowExW(exStyle, windowClass, title, style, rect.left, rect.top, Width(rect),
                                            Height(rect), parent.GetHWND(), nullptr, module, nullptr);
        if (probe.IsDeleted()) return false;
        AttachPendingWindow(handle);
    }
    if (!IsWindow()) {
        // A window that failed in WM_CREATE is gone already: its handle must not stay registered.
        AttachHWND(nullptr);
        return false;
    }
    m_ownsWindow = true;
    m_visible = (style & WS_VISIBLE) != 0;
    if (exStyle & WS_EX_TRANSPARENT) CTransparentWindowHelper().MakeLayered(this);
    return probe.IsUsable();
}

void VTSystemWnd::AttachHWND(HWND handle) {
    const HWND current = GetHWND();
    if (handle == current) return;
    if (current) WindowRegistry().Unregister(current);
    VTMessageWnd::AttachHWND(handle);
    // Both belonged to the last window: the new one has the plain default processing until `Subclass` finds another,
    // and has not been sent the icon.
    m_previousProc = DefWindowProcW;
    m_sentIcon = nullptr;
    if (handle) WindowRegistry().Register(handle, this);
}

// Subclassing

bool VTSystemWnd::Subclass() {
    if (!IsWindow()) return false;
    if (IsOurs()) return true;
    const HWND handle = GetHWND();
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC));
    const WNDPROC shared = MessageService().GetWindowProc();
    if (current != shared) {
        m_previousProc = current;
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(shared));
    }
    return true;
}

bool VTSystemWnd::Unsubclass() {
    if (m_previousProc == DefWindowProcW || !IsOurs()) {
        m_previousProc = DefWindowProcW;
        return false;
    }
    MessageService().RestoreWindowProc(GetHWND(), m_previousProc);
    return true;
}

bool VTSystemWnd::AttachAndSubclass(HWND handle) {
    AttachHWND(handle);
    if (!Subclass()) return false;
    m_state = WndState::Attached;
    return true;
}

bool VTSystemWnd::IsOurs() {
    return IsWindow() && ::SendMessageW(GetHWND(), kMsgGetObject, 0, 0) == reinterpret_cast<LRESULT>(this);
}

bool VTSystemWnd::FlushMessages(UINT message, bool all) {
    MSG queued{};
    if (!PeekMessageW(&queued, GetHWND(), message, message, PM_REMOVE)) return false;
    while (all && PeekMessageW(&queued, GetHWND(), message, message, PM_REMOVE)) {
    }
    return true;
}

// Life of the window

bool VTSystemWnd::OnCreate(CREATESTRUCTW*) {
    if (!RunInitialize()) return false;
    if (!WantsClipboardViewer()) return true;
    m_inClipboardChain = true;
    const VTWndDeleteProbe probe(this);
    const HWND next = SetClipboardViewer(GetHWND());
    if (probe.IsDeleted()) return false;
    m_nextClipboardViewer = VTWndPtr(next);
    return true;
}

LRESULT VTSystemWnd::OnDestroy() {
    if (std::exchange(m_inClipboardChain, false)) ChangeClipboardChain(GetHWND(), m_nextClipboardViewer.GetHWND());
    if (IsAlive(/*ancestors=*/false) && !IsAttached() && !RunUninitialize()) return 0;
    return DefaultProc();
}

LRESULT VTSystemWnd::OnClose() {
    Destroy();
    return 0;
}

LRESULT VTSystemWnd::OnChangeCbChain(VTWndPtr removed, VTWndPtr next) {
    const VTWndDeleteProbe probe(this);
    DefaultProc();
    if (probe.IsDeleted()) return 0;
    if (removed.GetHWND() == m_nextClipboardViewer.GetHWND()) {
        m_nextClipboardViewer = next;
    } else if (m_nextClipboardViewer) {
        ::SendMessageW(m_nextClipboardViewer.GetHWND(), WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(removed.GetHWND()),
                       reinterpret_cast<LPARAM>(next.GetHWND()));
    }
    return 0;
}

bool VTSystemWnd::Destroy() {
    const VTWndDeleteProbe probe(this);
    if (IsAlive(/*ancestors=*/false) && !RunUninitialize()) return true;
    bool destroyed = false;
    if (IsWindow()) {
        RemoveFromPopupList(GetHWND());
        destroyed = VTMessageWnd::Destroy();
    }
    if (probe.IsDeleted()) return destroyed;
    m_ownsWindow = false;
    AttachHWND(nullptr);
    if (destroyed) OnDestroyed();
    return destroyed;
}

bool VTSystemWnd::SetWindowPos(const RECT& rect, unsigned flags, VTWndPtr insertAfter) {
    const int layouts = GetLayoutCount();
    const VTWndDeleteProbe probe(this);
    const bool placed = VTMessageWnd::SetWindowPos(rect, flags, insertAfter);
    if (probe.IsUsable() && m_relayoutOnMove && layouts == GetLayoutCount()) Relayout();
    return placed;
}

bool VTSystemWnd::OnSetCursor(VTWndPtr, int, int) {
    const CursorId cursor = GetCursor(GetCursorPoint(this));
    if (cursor == CursorId::OfClass) return false;
    ShowSystemCursor(MAKEINTRESOURCEW(static_cast<int>(cursor)));
    return true;
}

// The icon

bool VTSystemWnd::SetApplicationIcon() {
    if (!IsWindow() || !ToolsService(&IVTTools::GetProductInfo, /*create=*/false)) return false;
    if (!m_icon) {
        const VTString path = FindArtFile(kApplicationIcon, ArtKind::Art);
        if (!path.IsEmpty()) {
            m_icon.reset(static_cast<HICON>(LoadImageW(nullptr, path.GetText(), IMAGE_ICON, kApplicationIconSize,
                                                       kApplicationIconSize, LR_LOADFROMFILE)));
        }
    }
    const HWND handle = GetHWND();
    if (m_icon && m_icon.get() != m_sentIcon) {
        m_sentIcon = m_icon.get();
        ::SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_sentIcon));
    }
    ::SendMessageW(handle, WM_SETICON, ICON_SMALL, 0);
    return true;
}
