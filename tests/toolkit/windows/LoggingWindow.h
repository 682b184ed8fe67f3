#pragma once

#include "foundation/Win32.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/core/WndServices.h"
#include "toolkit/windows/VTSystemWnd.h"

/// A system window that writes the events it receives to a log, and may be told to run code inside one of them.
class LoggingWindow : public VTSystemWnd {
public:
    VT_WINDOW_DELETE(LoggingWindow)

    static constexpr wchar_t kClass[] = L"Corvel Logging Window";

    using Log = std::vector<std::string>;

    bool Create(DWORD style = WS_POPUP, DWORD exStyle = 0, const RECT& rect = {50, 50, 250, 200},
                VTWndPtr parent = {}) {
        return VTSystemWnd::Create(exStyle, kClass, L"logging", style, rect, parent);
    }

    Log log;
    /// Runs inside the event of that name, before it is logged; it may delete the window.
    std::map<std::string, std::function<void()>> during;
    bool createSucceeds = true;
    /// The state during `Initialize`, and whether the window was attached by then.
    WndState initializeState = WndState::NotCreated;
    bool attachedAtFirstMessage = false;
    UINT firstMessage = 0;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!firstMessage) {
            firstMessage = message;
            attachedAtFirstMessage = GetHWND() != nullptr && WindowRegistry().Lookup(GetHWND(), false) == this;
        }
        return VTSystemWnd::HandleMessage(message, wParam, lParam);
    }
    bool OnCreate(CREATESTRUCTW* creation) override { return createSucceeds && VTSystemWnd::OnCreate(creation); }
    void Initialize() override {
        initializeState = GetState();
        VTSystemWnd::Initialize();
    }
    LRESULT OnLButtonDown(const POINT& point) override {
        if (!Record("OnLButtonDown", &point)) return 0;
        return VTSystemWnd::OnLButtonDown(point);
    }
    LRESULT OnKeyDown(UINT key, UINT repeatCount, UINT flags) override {
        if (!Record("OnKeyDown " + std::to_string(key))) return 0;
        return VTSystemWnd::OnKeyDown(key, repeatCount, flags);
    }
    bool OnTimer(TimerId id) override {
        if (!Record("OnTimer " + std::to_string(static_cast<UINT_PTR>(id)))) return true;
        return VTSystemWnd::OnTimer(id);
    }
    void OnCommand(UINT id, UINT code) override {
        Record("OnCommand " + std::to_string(id) + " " + std::to_string(code));
    }
    void OnPrivateCommand(UINT id) override { Record("OnPrivateCommand " + std::to_string(id)); }
    LRESULT OnSystemMouseWheel(short delta, const POINT& point, UINT keys) override {
        Record("OnSystemMouseWheel " + std::to_string(delta) + " " + std::to_string(keys), &point);
        return 0;
    }
    LRESULT OnAppMessage(WPARAM wParam, LPARAM) override {
        Record("OnAppMessage");
        return static_cast<LRESULT>(wParam) + 1;
    }
    LRESULT OnGetMinMaxInfo(MINMAXINFO* limits) override {
        Record("OnGetMinMaxInfo");
        return VTSystemWnd::OnGetMinMaxInfo(limits);
    }
    SIZE GetMinSize() const override { return minimumSize; }
    void OnPaint(HDC, const RECT&) override { Record("OnPaint"); }
    LRESULT OnSizeChanged(UINT type, int width, int height) override {
        Record("OnSizeChanged " + std::to_string(type) + " " + std::to_string(width) + "x" + std::to_string(height));
        return 0;
    }
    void OnDestroyed() override { Record("OnDestroyed"); }
    void OnFirstShow() override { Record("OnFirstShow"); }
    void OnMouseEnter(const POINT& point) override { Record("OnMouseEnter", &point); }
    void OnLButtonClick(const POINT& point) override { Record("OnLButtonClick", &point); }
    void OnLButtonDblClk(const POINT& point) override { Record("OnLButtonDblClk", &point); }

    SIZE minimumSize = kNoSize;

protected:
    /// False when the code run inside has deleted the window.
    bool Record(const std::string& event, const POINT* point = nullptr) {
        std::string entry = event;
        if (point) entry += " " + std::to_string(point->x) + "," + std::to_string(point->y);
        const VTWndDeleteProbe probe(this);
        if (const auto hook = during.find(event); hook != during.end()) {
            const std::function<void()> run = hook->second;
            run();
        }
        if (probe.IsDeleted()) return false;
        log.push_back(entry);
        return true;
    }
};
