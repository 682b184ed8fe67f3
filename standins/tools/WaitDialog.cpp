/*
 * Shows a text in a dialog on a second thread once a delay has passed. The constructor starts that
 * thread, and the destructor sets an event and waits for the thread to end. Texts travel one way:
 * `SetText` stores them under the lock, and a timer in the dialog copies them to the control. The
 * same timer polls the event and closes the dialog.
 */
#include "standins/tools/WaitDialog.h"

#include "foundation/text/FormatString.h"

namespace {

constexpr int kTextId = 100;
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 50;

// In dialog units.
constexpr short kWidth = 220;
constexpr short kHeight = 62;
constexpr RECT kTextPlace = {8, 8, 212, 36};
constexpr RECT kButtonPlace = {162, 40, 212, 54};

/// A dialog without a menu, a class of its own, a title or controls.
struct alignas(DWORD) EmptyDialog {
    // The dialog template format expects menu, class and title straight after the header, which is
    // why the three words follow it. A zero word means none, or the default class.
    DLGTEMPLATE header = {WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, WS_EX_TOPMOST, 0, 0, 0, kWidth, kHeight};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

void AddControl(HWND dialog, const wchar_t* windowClass, const wchar_t* text, DWORD style, RECT place, INT_PTR id) {
    MapDialogRect(dialog, &place);
    CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, dialog, reinterpret_cast<HMENU>(id), nullptr,
                    nullptr);
}

}  // namespace

// The thread uses the other members at once, so `m_thread` has to stay the last one declared:
// members are initialised in that order.
WaitDialog::WaitDialog(const wchar_t* text, DWORD delayMs, IVTWaitMessageCallback* onCancel)
    : m_delayMs(delayMs),
      m_onCancel(onCancel),
      m_text(text),
      m_finished(OwnHandle(CreateEventW(nullptr, /*manualReset=*/TRUE, /*initialState=*/FALSE, nullptr))),
      m_thread(OwnHandle(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr))) {}

// The thread reads this object until it ends, hence the wait. It must not run on the dialog's own
// thread, for instance from `OnCancel`, as it would wait for itself.
WaitDialog::~WaitDialog() {
    SetEvent(m_finished.get());
    if (m_thread) WaitForSingleObject(m_thread.get(), INFINITE);
}

void WaitDialog::SetText(const wchar_t* text, const wchar_t* detail) {
    const VTScopedLock lock(m_textLock);
    m_text = text;
    if (!ViewOf(detail).empty()) AppendFormat(m_text, L"\r\n%s", detail);
}

DWORD WaitDialog::ThreadMain(void* self) {
    const auto& wait = *static_cast<WaitDialog*>(self);
    // The wait is also the delay: work that finishes in time sets the event, and no window ever
    // appears.
    if (WaitForSingleObject(wait.m_finished.get(), wait.m_delayMs) == WAIT_TIMEOUT) {
        const EmptyDialog dialog;
        DialogBoxIndirectParamW(nullptr, &dialog.header, nullptr, DialogProc, reinterpret_cast<LPARAM>(self));
    }
    return 0;
}

INT_PTR WaitDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    // Null for messages that precede WM_INITDIALOG, such as WM_SETFONT; they take the default
    // branch, which does not use it.
    auto* self = reinterpret_cast<WaitDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));

    switch (message) {
        case WM_INITDIALOG:
            SetWindowTextW(dialog, L"Please wait");
            self->AddControls(dialog);
            SetTimer(dialog, kRefreshTimer, kRefreshMs, nullptr);
            [[fallthrough]];
        case WM_TIMER: self->Refresh(dialog); return TRUE;
        case WM_COMMAND:
            // Escape sends IDCANCEL even without a button, hence the null check. The dialog stays
            // open until the destructor runs.
            if (LOWORD(wParam) == IDCANCEL && self->m_onCancel) self->m_onCancel->OnCancel();
            return TRUE;
        default: return FALSE;
    }
}

void WaitDialog::AddControls(HWND dialog) const {
    AddControl(dialog, L"STATIC", L"", SS_NOPREFIX, kTextPlace, kTextId);
    if (m_onCancel) AddControl(dialog, L"BUTTON", L"Cancel", WS_TABSTOP, kButtonPlace, IDCANCEL);
}

void WaitDialog::Refresh(HWND dialog) {
    // `EndDialog` only marks the dialog for closing, so the control can still be set below.
    if (WaitForSingleObject(m_finished.get(), 0) != WAIT_TIMEOUT) EndDialog(dialog, IDOK);

    const VTScopedLock lock(m_textLock);
    // Without this the control would be set again at every tick, 20 times a second.
    if (m_shownText == m_text) return;
    m_shownText = m_text;
    SetDlgItemTextW(dialog, kTextId, m_shownText.GetText());
}
