#include "foundation/text/VTString.h"

#include <algorithm>
#include <bit>
#include <cwchar>
#include <functional>
#include <utility>

#include "foundation/text/VTStringGlobals.h"
#include "foundation/text/VTStringWriter.h"

namespace {

using Units = std::char_traits<wchar_t>;

/// Buffers double up to this size, and then grow in steps of it.
constexpr uint32_t kLinearGrowthStep = 0x100000;

int RoundUpForGrowth(uint32_t chars) {
    const uint32_t rounded = chars <= kLinearGrowthStep
                                 ? std::bit_ceil(chars + 1)
                                 : (chars + kLinearGrowthStep - 1) / kLinearGrowthStep * kLinearGrowthStep;
    return CheckedTextLength(rounded);
}

wchar_t* CopyText(IVTStringManager& manager, const wchar_t* text, int length, bool lengthExact) {
    return manager.FromText(text, length, /*allocLength=*/-1, /*keepEmptyAllocation=*/false, lengthExact,
                            /*useCache=*/true);
}

/// A reference to the same text where that is safe, else to a copy. Another module's text must not be shared, because
/// that module may be unloaded first.
wchar_t* ShareOrCopy(IVTStringManager& manager, VTStringHeader& source) {
    if (source.length == 0) return manager.GetNilString();
    if (source.IsLocked() || source.manager != &manager) {
        return CopyText(manager, source.Text(), source.length, /*lengthExact=*/false);
    }
    ++source.refCount;
    return source.Text();
}

void Release(VTStringHeader& header) noexcept {
    if (header.refCount == VTStringHeader::kPermanent) return;
    if (header.IsLocked() || header.refCount-- <= 1) header.manager->Free(&header);
}

void Unlock(VTStringHeader& header) noexcept {
    if (header.IsLocked()) header.refCount = 1;
}

VTString Concatenate(std::wstring_view a, std::wstring_view b) {
    VTString result;
    if (const int length = CheckedTextLength(a.size() + b.size())) {
        VTStringWriter writer(result, length);
        writer.Put(a);
        writer.Put(b);
    }
    return result;
}

}  // namespace

VTString::VTString() noexcept : m_text(GetStringManager().GetNilString()) {}

VTString::VTString(const wchar_t* text)
    : m_text(CopyText(GetStringManager(), text, kUpToTerminator, /*lengthExact=*/false)) {}

VTString::VTString(std::wstring_view text)
    : m_text(CopyText(GetStringManager(), text.data(), CheckedTextLength(text.size()), /*lengthExact=*/true)) {}

VTString::VTString(const VTString& other) : m_text(ShareOrCopy(GetStringManager(), other.Header())) {}

VTString::VTString(VTString&& other) noexcept : VTString() {
    std::swap(m_text, other.m_text);
    // A writer may have gone past the length that it recorded, as one does that an exception unwinds.
    if (Header().IsLocked()) ReleaseBuffer(GetLength());
}

VTString::~VTString() {
    Release(Header());
}

VTString& VTString::operator=(const VTString& other) {
    if (this == &other) return *this;

    IVTStringManager& manager = *Header().manager;
    if (other.IsEmpty()) {
        Empty();
    } else if (Header().IsLocked()) {
        Adopt(manager.FromText(other.m_text, other.GetLength(), /*allocLength=*/-1, /*keepEmptyAllocation=*/true,
                               /*lengthExact=*/false, /*useCache=*/true));
        Header().refCount = VTStringHeader::kLocked;
    } else {
        Adopt(ShareOrCopy(manager, other.Header()));
    }
    return *this;
}

void VTString::Adopt(wchar_t* text) noexcept {
    Release(Header());
    m_text = text;
}

bool VTString::Contains(const wchar_t* text) const {
    const std::less<const wchar_t*> before;
    return !before(text, m_text) && before(text, m_text + Header().capacity);
}

wchar_t* VTString::GetBuffer(int chars, bool exact, bool keepContents) {
    const VTStringHeader& old = Header();
    const bool shared = old.IsShared();
    if (shared || chars >= old.capacity) {
        const int room = shared || exact ? chars : RoundUpForGrowth(chars);
        Adopt(old.manager->FromText(keepContents ? m_text : nullptr, old.length, room < 0 ? old.length : room,
                                    /*keepEmptyAllocation=*/true, /*lengthExact=*/!old.IsLocked(), /*useCache=*/true));
    }
    Header().refCount = VTStringHeader::kLocked;
    return m_text;
}

void VTString::ReleaseBuffer(int length) noexcept {
    VTStringHeader& header = Header();
    const int room = header.capacity - 1;
    header.length = length < 0 ? static_cast<int>(wcsnlen(m_text, room)) : std::min(length, room);
    m_text[header.length] = L'\0';
    Unlock(header);
}

const wchar_t* VTString::LockForCopy(int chars, bool exact, const wchar_t* source) {
    const ptrdiff_t offset = Contains(source) ? source - m_text : -1;
    GetBuffer(chars, exact, /*keepContents=*/true);
    return offset < 0 ? source : m_text + offset;
}

void VTString::Empty() noexcept {
    if (IsEmpty()) return;
    if (Header().IsShared()) {
        Adopt(Header().manager->GetNilString());
    } else {
        m_text[0] = L'\0';
        Header().length = 0;
    }
}

void VTString::SetText(const wchar_t* text, int count) {
    if (!text || count < 1) return Empty();

    if (Contains(text)) {
        text = LockForCopy(GetLength(), /*exact=*/true, text);
    } else {
        GetBuffer(count, /*exact=*/true, /*keepContents=*/false);
    }
    Units::move(m_text, text, count);
    ReleaseBuffer(count);
}

void VTString::Assign(const wchar_t* text) {
    SetText(text, CheckedTextLength(ViewOf(text).size()));
}

void VTString::Append(const wchar_t* text, int count) {
    if (!text || count < 1) return;

    const int oldLength = GetLength();
    const int newLength = CheckedTextLength(int64_t{oldLength} + count);
    text = LockForCopy(newLength, /*exact=*/false, text);
    Units::move(m_text + oldLength, text, count);
    ReleaseBuffer(newLength);
}

void VTString::Append(const VTString& other) {
    if (IsEmpty()) {
        *this = other;
    } else {
        Append(other.m_text, other.GetLength());
    }
}

void VTString::AppendChar(wchar_t unit) {
    Append(&unit, 1);
}

VTString& VTString::operator+=(const VTString& other) {
    Append(other);
    return *this;
}

VTString& VTString::operator+=(const wchar_t* text) {
    return *this += ViewOf(text);
}

VTString& VTString::operator+=(std::wstring_view text) {
    Append(text.data(), CheckedTextLength(text.size()));
    return *this;
}

VTString& VTString::operator+=(wchar_t unit) {
    AppendChar(unit);
    return *this;
}

VTString operator+(const VTString& a, const VTString& b) {
    return Concatenate(a.View(), b.View());
}

VTString operator+(const VTString& a, const wchar_t* b) {
    const std::wstring_view tail = ViewOf(b);
    return tail.empty() ? a : Concatenate(a.View(), tail);
}
