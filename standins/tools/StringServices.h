#pragma once

#include "foundation/contracts/IVTStringServices.h"

/// Searches unit by unit, so that a match is always as long as the text that was asked for.
class StringServices final : public IVTStringServices {
public:
    int Find(const wchar_t* text, const wchar_t* what, int flags) override;
};
