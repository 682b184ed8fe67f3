/*
 * Shows message boxes on the calling thread, and makes wait messages that run on a thread of their
 * own.
 */
#include "standins/tools/UIServices.h"

#include "foundation/text/FormatString.h"
#include "standins/tools/WaitDialog.h"

int UIServices::ShowMessageBox(VTMessageBoxInfo* info, bool /*modal*/) {
    VTString message = info->text;
    if (!ViewOf(info->thirdText).empty()) AppendFormat(message, L"\r\n\r\n%s", info->thirdText);
    return MessageBoxW(GetActiveWindow(), message.GetText(), info->caption, MB_OK);
}

IVTWaitMessage* UIServices::CreateWaitMessage(const wchar_t* text, uint32_t delayMs, int, bool cancelButton, int, int,
                                              IVTWaitMessageCallback* callback, int, int) {
    // `WaitDialog` takes a null callback to mean no button, so the callback is dropped when no
    // button is wanted.
    return new WaitDialog(text, delayMs, cancelButton ? callback : nullptr);
}
