#include "foundation/text/VTStringHashBase.h"

#include "foundation/text/VTStringGlobals.h"

uint64_t VTStringHashBase::Hash(const wchar_t* text) {
    constexpr uint64_t kMultiplier = 65599;
    const VTStringGlobals& manager = GetStringManager();
    uint64_t hash = 0;
    for (; text && *text; ++text) hash = hash * kMultiplier + manager.Lower(*text);
    return hash;
}
