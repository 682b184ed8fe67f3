/*
 * Provides the memory of string texts and the character tables behind case and class tests.
 * NewEmpty, NewZeroed and FromText get their blocks from Allocate, which can try a small cache of
 * freed blocks before the heap, and Free puts a block back there if it can. GetStringManager
 * builds the manager on first use. The cache slots are guarded by m_lock until CloseCache shuts
 * the cache for good; blocks freed later go straight to the heap.
 */
#include "foundation/text/VTStringGlobals.h"

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cwchar>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "foundation/containers/VTScopedLock.h"

namespace {

constexpr uint32_t kManagerMissing = 0x35F2AB21;
constexpr uint32_t kManagerReady = 0xB23A8C33;
constexpr wchar_t kNoBreakSpace = 0xA0;
/// A cached block that wastes no more units than this ends the search for a better one.
constexpr int kGoodEnoughSpare = 15;

// A row serves both BuildCharTables and the direct tests of HasClass.
struct ClassTest {
    CharClass charClass;
    int (*holdsFor)(wint_t);
};

constexpr ClassTest kClassTests[] = {
    {CharClass::Digit, [](wint_t unit) { return std::iswdigit(unit); }},
    {CharClass::Letter, [](wint_t unit) { return std::iswalpha(unit); }},
    {CharClass::Space, [](wint_t unit) { return std::iswspace(unit); }},
    {CharClass::Upper, [](wint_t unit) { return std::iswupper(unit); }},
    {CharClass::Lower, [](wint_t unit) { return std::iswlower(unit); }},
    {CharClass::Punctuation, [](wint_t unit) { return std::iswpunct(unit); }},
    {CharClass::Printable, [](wint_t unit) { return unit == kNoBreakSpace ? 1 : std::iswprint(unit); }},
};

// Static storage without a destructor: the manager outlives every static string, and goes with the module's image.
alignas(VTStringGlobals) constinit std::byte g_managerStorage[sizeof(VTStringGlobals)] = {};
// Initialised at compile time, so constructors of other static objects can call GetStringManager
// before any in this file has run.
constinit VTStringGlobals* g_manager = nullptr;
constinit uint32_t g_managerMarker = kManagerMissing;

/// Creates the manager before a second thread can ask for it, and empties its cache when the module is unloaded.
struct ManagerLifetime {
    ManagerLifetime() noexcept { GetStringManager(); }
    ~ManagerLifetime() { GetStringManager().CloseCache(); }
} g_managerLifetime;

// Unless lengthExact, length is only a limit: "ab" with 5 gives 2.
int SourceLength(const wchar_t* text, int length, bool lengthExact) {
    if (!text) return 0;
    if (length < 0) return CheckedTextLength(std::wcslen(text));
    return lengthExact ? length : static_cast<int>(wcsnlen(text, length));
}

}  // namespace

VTStringGlobals& GetStringManager() noexcept {
    if (g_managerMarker != kManagerReady) {
        g_manager = new (g_managerStorage) VTStringGlobals;
        g_managerMarker = kManagerReady;
    }
    return *g_manager;
}

// m_nil is part of the manager and not a heap block, so it must never reach Free.
VTStringGlobals::VTStringGlobals() noexcept
    : m_nil{{.manager = this, .length = 0, .capacity = 1, .refCount = VTStringHeader::kPermanent}, L'\0'} {
    InitializeCriticalSection(&m_lock);
    BuildCharTables(/*setLocale=*/false);
}

// The capacity counts the terminator: 6 for 5 chars. The text is left unwritten, so the callers
// terminate it.
VTStringHeader* VTStringGlobals::Allocate(int chars, bool useCache) {
    const int capacity = CheckedTextLength(chars) + 1;
    if (VTStringHeader* cached = useCache ? TakeFromCache(capacity) : nullptr) {
        // capacity is not reset, as a cached block may be larger than the one asked for.
        cached->manager = this;
        cached->length = chars;
        cached->refCount = 1;
        return cached;
    }
    void* block = operator new(sizeof(VTStringHeader) + capacity * sizeof(wchar_t));
    return new (block) VTStringHeader{.manager = this, .length = chars, .capacity = capacity, .refCount = 1};
}

void VTStringGlobals::Free(VTStringHeader* header) noexcept {
    if (header && !PutInCache(header)) operator delete(header);
}

VTStringHeader* VTStringGlobals::TakeFromCache(int capacity) {
    // Stands before the lock, which no longer exists once CloseCache has set the count to 0.
    if (capacity >= kCachedCapacityLimit || m_freeCount == 0) return nullptr;

    const VTScopedLock lock(&m_lock);
    VTStringHeader** best = nullptr;
    for (VTStringHeader*& slot : m_freeCache) {
        if (!slot || slot->capacity < capacity) continue;
        if (!best || slot->capacity < (*best)->capacity) best = &slot;
        // With 20 wanted and slots of 64, 30 and 22, the search ends at 30, as 10 spare units are
        // few enough.
        if (slot->capacity - capacity <= kGoodEnoughSpare) break;
    }
    if (!best) return nullptr;
    --m_freeCount;
    return std::exchange(*best, nullptr);
}

bool VTStringGlobals::PutInCache(VTStringHeader* header) {
    if (header->capacity >= kCachedCapacityLimit || m_freeCount == kCacheSlots || m_cacheClosed) return false;

    const VTScopedLock lock(&m_lock);
    // The count was read outside the lock, so the free slot may be gone by now.
    const auto slot = std::ranges::find(m_freeCache, nullptr);
    if (slot == m_freeCache.end()) return false;
    *slot = header;
    ++m_freeCount;
    return true;
}

// The lock is not taken: when the process ends, it may belong to a thread that Windows has already killed.
void VTStringGlobals::CloseCache() noexcept {
    // From here on the flag turns later calls of PutInCache away, and the zero count those of
    // TakeFromCache, before they reach the lock deleted below.
    if (m_cacheClosed.exchange(true)) return;
    m_freeCount = 0;
    for (VTStringHeader*& slot : m_freeCache) operator delete(std::exchange(slot, nullptr));
    DeleteCriticalSection(&m_lock);
}

wchar_t* VTStringGlobals::NewEmpty() {
    wchar_t* text = Allocate(0, /*useCache=*/true)->Text();
    text[0] = L'\0';
    return text;
}

wchar_t* VTStringGlobals::NewZeroed(int chars) {
    if (chars <= 0) return GetNilString();
    wchar_t* text = Allocate(chars, /*useCache=*/true)->Text();
    std::fill_n(text, chars + 1, L'\0');
    return text;
}

wchar_t* VTStringGlobals::FromBytes(const char* text) {
    const std::string_view bytes = text ? text : "";
    wchar_t* units = NewZeroed(CheckedTextLength(bytes.size()));
    // Byte values become units unchanged, without a code page. Taking them as unsigned keeps 0xE9
    // at U+00E9 instead of extending its sign.
    std::ranges::transform(bytes, units, [](unsigned char byte) { return wchar_t{byte}; });
    return units;
}

wchar_t* VTStringGlobals::FromText(const wchar_t* text, int length, int allocLength, bool keepEmptyAllocation,
                                   bool lengthExact, bool useCache) {
    const int sourceLength = SourceLength(text, length, lengthExact);
    if (allocLength < 0) allocLength = sourceLength;
    if (allocLength == 0 && !keepEmptyAllocation) return GetNilString();

    VTStringHeader* header = Allocate(allocLength, useCache);
    // allocLength may cut the text or leave room: 4 makes "abcd" of "abcdef", while 10 keeps "ab"
    // at length 2.
    header->length = std::min(allocLength, sourceLength);
    *std::copy_n(text, header->length, header->Text()) = L'\0';
    return header->Text();
}

void VTStringGlobals::BuildCharTables(bool setLocale) {
    // The tests below follow the C locale, so it must be switched before the tables are filled.
    if (setLocale) _wsetlocale(LC_ALL, L"");
    for (wchar_t unit = 0; unit < kTableSize; ++unit) {
        m_lowerTable[unit] = std::towlower(unit);
        m_classTable[unit] = 0;
        for (const ClassTest& test : kClassTests) {
            if (test.holdsFor(unit)) m_classTable[unit] |= static_cast<int32_t>(test.charClass);
        }
    }
}

bool VTStringGlobals::HasClass(wchar_t unit, CharClass charClass) const {
    if (unit < kTableSize) return (m_classTable[unit] & static_cast<int32_t>(charClass)) != 0;
    // Units beyond the table are tested directly. charClass must then equal the class of one row,
    // as a combination matches none.
    return std::ranges::find(kClassTests, charClass, &ClassTest::charClass)->holdsFor(unit) != 0;
}

int VTStringGlobals::CompareNoCase(const wchar_t* a, const wchar_t* b) {
    return CompareNoCaseN(a, b, std::numeric_limits<int>::max());
}

int CompareNoCaseN(const wchar_t* a, const wchar_t* b, int count) {
    const VTStringGlobals& manager = GetStringManager();
    if (!a) a = L"";
    if (!b) b = L"";
    for (int i = 0; i < count; ++i) {
        const int difference = manager.Lower(a[i]) - manager.Lower(b[i]);
        // Without a difference, a zero in a is the end of b too. "abc" against "AB" ends at the
        // third unit with 99.
        if (difference != 0 || a[i] == L'\0') return difference;
    }
    return 0;
}
