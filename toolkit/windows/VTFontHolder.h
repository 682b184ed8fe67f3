#pragma once

#include "foundation/contracts/IVTFont.h"

/// A font of the image module, and whether it is ours to release.
class VTFontHolder {
public:
    VTFontHolder() = default;
    VTFontHolder(const VTFontHolder&) = delete;
    VTFontHolder& operator=(const VTFontHolder&) = delete;
    ~VTFontHolder() { Reset(); }

    IVTFont* Get() const { return m_font; }
    bool IsOwned() const { return m_owned; }

    /// Releases an owned font first. Being handed the font that it owns, the holder goes on owning it.
    void Set(IVTFont* font, bool owned) {
        if (font && font == m_font) {
            m_owned = m_owned || owned;
            return;
        }
        Reset();
        m_font = font;
        m_owned = owned;
    }

    void Reset() {
        if (m_font && m_owned) m_font->Release();
        m_font = nullptr;
    }

private:
    IVTFont* m_font = nullptr;
    bool m_owned = false;
};
