#pragma once

#include "foundation/Win32.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/containers/VTPtrHolder.h"
#include "foundation/contracts/IVTCanvas.h"
#include "foundation/text/VTString.h"

/// Names the content that a tooltip shows. Two keys are the same content only when all three words are.
struct TooltipContentKey {
    std::array<uint64_t, 3> words{};

    bool operator==(const TooltipContentKey&) const = default;
};

/// The key of no content.
inline constexpr TooltipContentKey kNoTooltipContent{{0, ~uint64_t{0}, 0}};

/// An image of the image module, owned or borrowed.
using TooltipImageHolder = VTPtrHolder<IVTCanvas>;

/// Where a tooltip's content comes from. A slow source asks for a worker thread in `GetContent`; `Fetch` then runs
/// there, while the main thread waits for neither.
class ITooltipGetInfo {
public:
    virtual ~ITooltipGetInfo() = default;

    /// The key of the content at `cursor`, on the screen. The tooltip fetches again when it changes.
    virtual void GetKey(TooltipContentKey& key, const POINT& cursor) = 0;
    /// Fills what is at hand at once. Setting `needsWorker` has the rest fetched by `Fetch` on a worker thread.
    virtual bool GetContent(const TooltipContentKey& key, VTString* text, TooltipImageHolder* image,
                            bool* needsWorker) = 0;
    /// Runs on the worker thread, and should return soon when the worker is asked to stop.
    virtual bool Fetch(const TooltipContentKey& key, VTString* text, TooltipImageHolder* image) = 0;
    /// In milliseconds; less than 1 takes the tooltip's own delay.
    virtual int GetDelay(const TooltipContentKey& key) = 0;
    /// May move the tooltip's screen rectangle.
    virtual void AdjustPlacement(const TooltipContentKey& key, RECT* rect) = 0;
    /// The area around `cursor` that the tooltip must leave free. Answers `out`.
    virtual RECT* GetCursorBox(RECT* out, const TooltipContentKey& key, const POINT& cursor) = 0;
    /// Whether the tooltip leaves room around its body for a shadow.
    virtual bool UseMargins() = 0;
};

/// The hash of a text in the key of the default source: each unit in turn, h = h * 65599 + unit, wrapping at 32 bits.
uint32_t HashTooltipText(std::wstring_view text);

/// The source that every tooltip has: a fixed text and image, shown at the cursor or at an anchor.
class CDefaultTooltipInfo final : public ITooltipGetInfo {
public:
    /// Stands for "at the cursor".
    static constexpr POINT kNoAnchor{-1, -1};
    /// The tooltip's corner lies this far up and left of the anchor.
    static constexpr int kAnchorOffset = 6;

    void SetText(const VTString& text) { m_text = text; }
    /// The image stays the caller's: it is borrowed until it is replaced. Null for none.
    void SetImage(IVTCanvas* image) { m_image.Reset(image, /*flags=*/0); }
    void SetAnchor(const POINT& anchor) { m_anchor = anchor; }
    const VTString& GetText() const { return m_text; }
    IVTCanvas* GetImage() const { return m_image.Get(); }

    /// (0, -1, hash of the text).
    void GetKey(TooltipContentKey& key, const POINT& cursor) override;
    /// Lends the image, releasing what `image` owned.
    bool GetContent(const TooltipContentKey& key, VTString* text, TooltipImageHolder* image,
                    bool* needsWorker) override;
    bool Fetch(const TooltipContentKey&, VTString*, TooltipImageHolder*) override { return true; }
    int GetDelay(const TooltipContentKey&) override { return -1; }
    void AdjustPlacement(const TooltipContentKey& key, RECT* rect) override;
    /// 5 to each side of the cursor, 10 above it and 20 below.
    RECT* GetCursorBox(RECT* out, const TooltipContentKey& key, const POINT& cursor) override;
    bool UseMargins() override { return m_useMargins; }

private:
    VTString m_text;
    TooltipImageHolder m_image;
    bool m_useMargins = true;
    POINT m_anchor = kNoAnchor;
};
