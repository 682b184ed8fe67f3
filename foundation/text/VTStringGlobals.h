#pragma once

#include "foundation/Win32.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cwctype>

#include "foundation/text/IVTStringManager.h"

enum class CharClass : int32_t {
    Digit = 1,
    Letter = 2,
    Space = 4,
    Upper = 8,
    Lower = 0x10,
    Punctuation = 0x20,
    /// Includes the no-break space in every locale.
    Printable = 0x40,
};

/// A module's string manager: the shared empty string, a small cache of freed blocks, and the character tables.
class VTStringGlobals final : public IVTStringManager {
public:
    static constexpr int kCacheSlots = 16;
    /// Only blocks of a smaller capacity are cached.
    static constexpr int kCachedCapacityLimit = 1032;

    VTStringGlobals() noexcept;
    VTStringGlobals(const VTStringGlobals&) = delete;
    VTStringGlobals& operator=(const VTStringGlobals&) = delete;

    VTStringHeader* Allocate(int chars, bool useCache) override;
    void Free(VTStringHeader* header) noexcept override;
    wchar_t* NewEmpty() override;
    wchar_t* NewZeroed(int chars) override;
    wchar_t* FromBytes(const char* text) override;
    wchar_t* FromText(const wchar_t* text, int length, int allocLength, bool keepEmptyAllocation, bool lengthExact,
                      bool useCache) override;
    wchar_t* GetNilString() noexcept override { return m_nil.header.Text(); }

    /// Gives the cached blocks and the lock back for good, so that an unloaded module leaves nothing behind. The
    /// manager goes on working without a cache. No other thread may be using it meanwhile.
    void CloseCache() noexcept;

    /// Fills the tables from the runtime's locale, which `setLocale` first sets to the user's. No other thread may be
    /// using strings meanwhile.
    void BuildCharTables(bool setLocale);

    wchar_t Lower(wchar_t unit) const { return unit < kTableSize ? m_lowerTable[unit] : std::towlower(unit); }
    bool HasClass(wchar_t unit, CharClass charClass) const;

    /// The difference of the first lower-cased units that differ, or 0. Null counts as empty.
    static int CompareNoCase(const wchar_t* a, const wchar_t* b);

private:
    static constexpr int kTableSize = 256;

    struct NilString {
        VTStringHeader header;
        wchar_t terminator;
    };

    VTStringHeader* TakeFromCache(int capacity);
    bool PutInCache(VTStringHeader* header);

    /// Guards the cache alone; nothing is called while it is held.
    CRITICAL_SECTION m_lock;
    NilString m_nil;
    std::array<VTStringHeader*, kCacheSlots> m_freeCache{};
    /// Changed under the lock; read outside it as a hint.
    std::atomic<int32_t> m_freeCount = 0;
    std::atomic<bool> m_cacheClosed = false;
    std::array<wchar_t, kTableSize> m_lowerTable{};
    std::array<int32_t, kTableSize> m_classTable{};
};

/// This module's manager. It is never destroyed, so static objects may use strings as they start and end.
VTStringGlobals& GetStringManager() noexcept;

inline wchar_t ToLower(wchar_t unit) {
    return GetStringManager().Lower(unit);
}

inline bool IsDigit(wchar_t unit) {
    return GetStringManager().HasClass(unit, CharClass::Digit);
}

inline bool IsSpace(wchar_t unit) {
    return GetStringManager().HasClass(unit, CharClass::Space);
}

/// `VTStringGlobals::CompareNoCase` over at most `count` units.
int CompareNoCaseN(const wchar_t* a, const wchar_t* b, int count);
