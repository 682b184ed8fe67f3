#pragma once

#include "foundation/Win32.h"

#include "foundation/system/VTThread.h"
#include "toolkit/tooltips/ITooltipGetInfo.h"

class VTTooltipWnd;

/// Fetches a tooltip's content from a slow source and lays it out, at the lowest priority, and has it shown on the
/// main thread. A stop request drops the result: its pending message is not delivered.
class CTooltipGetInfoThread final : public VTThread {
public:
    /// What a layout needs to know of its tooltip besides the fetched content and the settings. A worker takes it on
    /// the main thread when it starts, so that it reads nothing that the main thread may change meanwhile.
    struct CFetch {
        ITooltipGetInfo* source = nullptr;
        TooltipContentKey key = kNoTooltipContent;
        HWND window = nullptr;
        bool visible = false;
    };

    /// `fetch.source` is not null.
    CTooltipGetInfoThread(VTTooltipWnd& owner, const CFetch& fetch);
    ~CTooltipGetInfoThread() override;

    /// The tooltip's picture, once `Run` has painted it.
    IVTCanvas* GetSurface() const { return m_surface.Get(); }

protected:
    bool Run() override;
    /// Hands the result to the tooltip, which may release this worker meanwhile: nothing of it is used afterwards.
    bool OnMainThreadMessage(int code, intptr_t param, intptr_t reserved) override;

private:
    VTTooltipWnd& m_owner;
    const CFetch m_fetch;
    TooltipImageHolder m_surface;
};
