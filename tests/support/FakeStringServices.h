/*
 * Finds the first place where one text occurs in another by comparing at each offset from the
 * left.
 */
#pragma once

#include "foundation/contracts/IVTStringServices.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringGlobals.h"

/// A plain search, for `FakeTools::stringServices`.
class FakeStringServices final : public IVTStringServices {
public:
    int Find(const wchar_t* text, const wchar_t* what, int flags) override {
        const int length = static_cast<int>(ViewOf(what).size());
        for (int at = 0;; ++at) {
            const int order =
                flags == kIgnoreCase ? CompareNoCaseN(text + at, what, length) : wcsncmp(text + at, what, length);
            // Tested before the terminator, so the case-sensitive search finds an empty `what` at
            // 0 even in an empty text.
            if (order == 0) return at;
            if (text[at] == L'\0') return -1;
        }
    }
};
