#pragma once

#include "foundation/contracts/IVTDllString.h"

/// The language of the player's user interface.
class IVTLanguage {
public:
    /// Rewrites the text in place.
    virtual void Translate(IVTDllString* text) = 0;
    /// The module keeps owning the text.
    virtual const wchar_t* GetLanguageName() = 0;

protected:
    ~IVTLanguage() = default;
};
