/*
 * Keeps a window's callbacks and runs the matching ones when the window fires an event or offers a
 * message. Records are stored with the source window, by code or by message; the two firing
 * methods fill an event and hand it to `DispatchCallback`, which calls one handler form for each
 * record that takes it. The event lives on the firing method's stack, so its count and result can
 * still be read after a handler has deleted the window.
 */
#include "toolkit/core/VTCallbackWnd.h"

bool VTCallbackWnd::VTCallbackInformation::Takes(const VTCallbackEvent& event) const {
    // Only the field that `match` names is compared. Events carry message 0 and queries the code
    // `None`, so a record for any other code or message takes just its own sort.
    switch (match) {
        case Match::ByCode: return event.code == code;
        case Match::ByMessage: return event.message == message;
    }
    return false;
}

void VTCallbackWnd::FireCallback(CallbackCode code, bool flag, void* data) {
    if (m_callbacks.IsEmpty()) return;
    VTCallbackEvent event{.source = this, .isQuery = false, .flag = flag, .code = code, .data = data};
    DispatchCallback(event);
}

bool VTCallbackWnd::FireCallbackQuery(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (m_callbacks.IsEmpty()) return false;
    VTCallbackEvent event{.source = this, .isQuery = true, .message = message, .wParam = wParam, .lParam = lParam};
    DispatchCallback(event);
    // With several takers the last answer written stands. It is 0 when none wrote one, even if
    // nothing matched.
    result = event.result;
    return event.count > 0;
}

void VTCallbackWnd::DispatchCallback(VTCallbackEvent& event) {
    const VTWndDeleteProbe probe(this);
    // Handlers may add and remove callbacks, so the length is read again for every record.
    for (int index = 0; !probe.IsDeleted() && IsWindow() && index < m_callbacks.GetCount();) {
        const VTCallbackInformation* record = m_callbacks[index++];
        // This skips a target that has been deleted, not one that was null from the start: its
        // handler is called with null.
        if (!record || !record->Takes(event) || record->target.WasDeleted()) continue;
        // Copies, because the handler may remove its own record.
        const VTTypedWndPtr<VTCallbackWnd> target = record->target;
        const VTCallbackHandler handler = record->handler;
        if (!event.isQuery && target && (!target->IsAlive(/*ancestors=*/true) || !target->m_acceptsCallbacks)) {
            continue;
        }

        VTCallbackWnd* window = target.Get();
        if (handler.plain) {
            handler.plain(window);
        } else if (handler.withEvent) {
            handler.withEvent(window, event);
        } else if (handler.withMessage) {
            event.result = handler.withMessage(window, event.wParam, event.lParam);
        } else if (handler.withMessageFallback) {
            event.result = handler.withMessageFallback(window, event.wParam, event.lParam);
        }
        ++event.count;
    }
}

void VTCallbackWnd::AddCallback(VTCallbackWnd& source, VTCallbackWnd* target, CallbackCode code,
                                const VTCallbackHandler& handler) {
    source.m_callbacks.Add(std::make_unique<VTCallbackInformation>(VTCallbackInformation{
        .match = VTCallbackInformation::Match::ByCode, .code = code, .target = target, .handler = handler}));
}

void VTCallbackWnd::AddMessageCallback(VTCallbackWnd& source, VTCallbackWnd* target, UINT message,
                                       const VTCallbackHandler& handler) {
    source.m_callbacks.Add(std::make_unique<VTCallbackInformation>(VTCallbackInformation{
        .match = VTCallbackInformation::Match::ByMessage, .message = message, .target = target, .handler = handler}));
}
