#pragma once

#include "foundation/Win32.h"

class IVTCanvas;

// The skin's elements. A colour section is named after one: "Frame::Button".
inline constexpr wchar_t kSkinFrameSection[] = L"Frame";
inline constexpr wchar_t kSkinDialogBack[] = L"DialogBack";
/// One frame for each visual state: normal, over or focused, pressed, disabled.
inline constexpr wchar_t kSkinButton[] = L"Button";
/// Two frames for each visual state: unchecked, then checked.
inline constexpr wchar_t kSkinCheckBox[] = L"CheckBox";

/// A button's frame after those of its states, when it has one: the mouse hits only where it is opaque.
inline constexpr int kSkinHitMaskFrame = 4;
inline constexpr int kSkinCheckBoxFramesPerState = 2;

// The keys of a colour section.
inline constexpr wchar_t kSkinTextColor[] = L"TextColor";
inline constexpr wchar_t kSkinOverTextColor[] = L"OverTextColor";
inline constexpr wchar_t kSkinPressedTextColor[] = L"PressedTextColor";
inline constexpr wchar_t kSkinDisabledTextColor[] = L"DisabledTextColor";

/// One picture of the skin, with a frame for each of its looks. The skin owns it.
class IVTSkinElement {
public:
    virtual bool IsValid() = 0;
    /// Whether what lies behind it shows through anywhere.
    virtual bool HasTransparency() = 0;
    /// Draws a frame to fill `area`, at the alpha of `GetImage`.
    virtual bool Render(IVTCanvas* target, const RECT& area, int frame) = 0;
    /// Answers `out`.
    virtual SIZE* GetSize(SIZE* out) = 0;
    virtual int GetFrameCount() = 0;
    /// Stays the element's own; never null while the element is valid.
    virtual IVTCanvas* GetImage() = 0;

    /// The natural size of one frame, already scaled.
    SIZE GetSize() {
        SIZE size{};
        return *GetSize(&size);
    }

protected:
    ~IVTSkinElement() = default;
};

/// Gives a plain surface the skin's finish, on any thread.
class IVTSkinPainter {
public:
    virtual void Apply(IVTCanvas* surface) = 0;

protected:
    ~IVTSkinPainter() = default;
};

/// The player's look. Names are compared without regard to case.
class IVTSkin {
public:
    /// Until this has run, no element is valid.
    virtual bool Load() = 0;
    virtual void Activate(int reserved = 0) = 0;
    /// Null when there is none. `useDefault` lets the default skin supply what the user's skin lacks.
    virtual IVTSkinElement* GetElement(const wchar_t* section, const wchar_t* name, bool useDefault) = 0;
    /// With `inherit`, a key that the section lacks is looked for among the skin's general colours.
    virtual COLORREF GetColor(const wchar_t* section, const wchar_t* key, COLORREF defaultColour, bool useDefault,
                              bool inherit, int reserved = 0) = 0;
    /// Stays the skin's own.
    virtual IVTSkinPainter* GetPainter() = 0;

protected:
    ~IVTSkin() = default;
};
