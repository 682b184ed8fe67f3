#pragma once

#include "foundation/Win32.h"

#include "foundation/containers/VTArray.h"
#include "toolkit/core/VTCompositeWnd.h"

/// What a control tells its owner.
enum class CallbackCode {
    /// The code of every query.
    None = 0,
    /// A click, Space or Enter; for a check box, any change of its value.
    Activated = 70,
    Repeated = 71,
    HoverActivated = 72,
    DoubleClicked = 73,
    RightButtonUp = 74,
    MiddleButtonUp = 75,
};

/// One dispatch: of an event that a control has fired, or of a query, which offers a message before its window gets it.
struct VTCallbackEvent {
    VTWnd* source = nullptr;
    bool isQuery = false;

    // Of an event
    bool flag = false;
    CallbackCode code = CallbackCode::None;
    void* data = nullptr;

    // Of a query
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    /// How many callbacks have taken it.
    int count = 0;
    LRESULT result = 0;
};

/// The function of a callback, in one of four forms. The first that is set is called.
struct VTCallbackHandler {
    /// Calls an operation of the target: `VTCallbackHandler::Calling<Dialog, &Dialog::OnOK>()`.
    template <class Target, auto operation>
    static VTCallbackHandler Calling() {
        return {.plain = [](VTWnd* target) { (static_cast<Target*>(target)->*operation)(); }};
    }

    void (*plain)(VTWnd* target) = nullptr;
    void (*withEvent)(VTWnd* target, VTCallbackEvent& event) = nullptr;
    /// The answer of these two becomes the event's result.
    LRESULT (*withMessage)(VTWnd* target, WPARAM, LPARAM) = nullptr;
    LRESULT (*withMessageFallback)(VTWnd* target, WPARAM, LPARAM) = nullptr;
};

/// A window that others can listen to. It is the last class that windows with and without a handle share.
class VTCallbackWnd : public VTCompositeWnd {
public:
    // Added to the table

    virtual void FireCallback(CallbackCode code, bool flag = false, void* data = nullptr);
    /// Answers whether a callback has taken the message. `result` is left alone only when there are no callbacks.
    virtual bool FireCallbackQuery(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    /// Calls the matching callbacks in the order they were added, until one of them ends this window.
    virtual void DispatchCallback(VTCallbackEvent& event);

    /// Calls `handler` whenever `source` fires `code`. The target may be null; once it has been deleted, and for events
    /// already while it is being destroyed, the callback is skipped.
    static void AddCallback(VTCallbackWnd& source, VTCallbackWnd* target, CallbackCode code,
                            const VTCallbackHandler& handler);
    /// The same for a message of `source`, which then no longer handles it itself.
    static void AddMessageCallback(VTCallbackWnd& source, VTCallbackWnd* target, UINT message,
                                   const VTCallbackHandler& handler);

protected:
    ~VTCallbackWnd() = default;

    /// While this is off, the window gets no events as a target. Queries still reach it.
    bool m_acceptsCallbacks = true;

private:
    struct VTCallbackInformation {
        enum class Match { ByCode = 0, ByMessage = 1 };

        bool Takes(const VTCallbackEvent& event) const;

        Match match = Match::ByCode;
        UINT message = 0;
        CallbackCode code = CallbackCode::None;
        VTTypedWndPtr<VTCallbackWnd> target;
        VTCallbackHandler handler;
    };

    VTOwnedPtrArray<VTCallbackInformation> m_callbacks;
};
