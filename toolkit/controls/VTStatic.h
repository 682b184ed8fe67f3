#pragma once

#include "foundation/Win32.h"

#include "toolkit/controls/VTButtonBase.h"

/// What a static text does with a click.
enum class StaticKind {
    Plain = 0,
    /// Tells its owner as `Activated`.
    Clickable = 1,
    /// Opens its URL.
    Link = 2,
};

// The bits of a static text's own style.
inline constexpr unsigned kStaticFrame = 0x1;
/// An etched line after the text; alone, the static is a separator.
inline constexpr unsigned kStaticSeparator = 0x2;
/// Set once the link has been opened.
inline constexpr unsigned kStaticVisited = 0x4;
/// The text is shown in the player's language.
inline constexpr unsigned kStaticTranslate = 0x8;
inline constexpr unsigned kStaticNoUnderline = 0x10;
inline constexpr unsigned kStaticNoUnderlineOver = 0x20;
/// Otherwise only the text itself reacts to the mouse.
inline constexpr unsigned kStaticWholeArea = 0x40;
inline constexpr unsigned kStaticDropDown = 0x80;
/// A text cut off at the edge offers itself whole as a tooltip.
inline constexpr unsigned kStaticClippedTooltip = 0x100;

/// A text: a plain label, a text that can be clicked, or a link. Its tooltip ignores the user's tooltip setting.
class VTStatic : public VTButtonBase {
public:
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): a text acts like a button but does not answer to its kind.
    VT_WINDOW_KIND(VTStatic, VTControlWnd)
    VT_WINDOW_DELETE(VTStatic)

    /// Stands for a colour of the player's theme.
    static constexpr COLORREF kThemeColour = CLR_INVALID;

    using VTButtonBase::Create;

    // Added to the table

    /// `rect` is not used.
    virtual bool Create(VTWndPtr parent, const VTString& text, const RECT* rect);

    // What the owner may change

    void SetKind(StaticKind kind) { m_kind = kind; }
    StaticKind GetKind() const { return m_kind; }
    /// `kText...` flags for measuring and drawing the text.
    void SetTextFormat(unsigned format) { m_format = format; }
    unsigned GetTextFormat() const { return m_format; }
    /// The `kStatic...` bits.
    void SetStaticStyle(unsigned style) { m_staticStyle = style; }
    unsigned GetStaticStyle() const { return m_staticStyle; }
    /// 1 is a single line, more a height of that many lines; anything else the height of the text.
    void SetLineCount(int count) { m_lineCount = count; }
    /// Each may be `kThemeColour`.
    void SetTextColours(COLORREF normal, COLORREF disabled, COLORREF hover) {
        m_normalColour = normal;
        m_disabledColour = disabled;
        m_hoverColour = hover;
    }
    void SetURL(const VTString& url) { m_url = url; }
    void SetMinWidth(int width) { m_minWidth = width; }
    /// Where the text went at the last paint, in client coordinates.
    RECT GetTextRect() const { return m_textRect; }

    // The window interface

    bool IsLinkCursor() const override { return m_kind != StaticKind::Plain; }
    bool IsInteractive() const override { return m_kind != StaticKind::Plain; }
    bool AcceptsInput(InputKind kind, bool ancestors) const override;
    bool ObeysTooltipSetting() const override { return false; }
    SIZE GetIdealSize(const VTSizeRequest& request) const override;
    bool HitTest(const POINT& point, InputKind kind) const override;
    bool OnDraw(CGDIBuffer& target, const RECT& area, const POINT& cursor) override;
    VTString GetTooltipText(const POINT& point) override;
    /// A link that cannot be opened beeps and says so in a message box; the owner may delete the link meanwhile.
    void Activate() override;

private:
    VTString GetDisplayedText() const;
    COLORREF GetCurrentColour() const;
    void OpenLink();

    StaticKind m_kind = StaticKind::Plain;
    unsigned m_format = 0;
    unsigned m_staticStyle = 0;
    int m_lineCount = -1;
    COLORREF m_normalColour = kThemeColour;
    COLORREF m_disabledColour = kThemeColour;
    COLORREF m_hoverColour = kThemeColour;
    VTString m_url;
    RECT m_textRect{};
    int m_minWidth = 0;
};
