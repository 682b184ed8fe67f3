/*
 * Compares, cuts, trims and maps strings unit by unit. The cuts work on views with clamped
 * positions, and Left, Right and AfterLastOf return a plain copy of the string when nothing is cut
 * off. Case changes and ReplaceChar go through MapUnits, which counts the changes before it asks
 * for a private buffer.
 */
#include <algorithm>
#include <cwctype>

#include "foundation/text/VTString.h"
#include "foundation/text/VTStringGlobals.h"
#include "foundation/text/VTStringWriter.h"

namespace {

/// Passes every unit through `map` and returns how many changed. The text is made private only if one does.
template <class Map>
int MapUnits(VTString& text, Map map) {
    const auto changes = [&](wchar_t unit) { return map(unit) != unit; };
    const int changed = static_cast<int>(std::ranges::count_if(text.View(), changes));
    if (changed > 0) {
        // Locking may move the text, so View is called again below; it then shows the writer's own
        // buffer, and the units are mapped in place.
        const VTStringWriter writer(text, text.GetLength(), /*exact=*/true, /*keepContents=*/true);
        std::ranges::transform(text.View(), writer.Data(), map);
    }
    return changed;
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return std::ranges::equal(a, b, {}, ToLower, ToLower);
}

}  // namespace

int VTString::CompareNoCase(const wchar_t* text) const {
    return text == m_text ? 0 : VTStringGlobals::CompareNoCase(m_text, text);
}

bool VTString::StartsWithNoCase(std::wstring_view prefix) const {
    // substr stops at the end of the text, so a text shorter than prefix differs in size and does
    // not match.
    return SameIgnoringCase(View().substr(0, prefix.size()), prefix);
}

bool VTString::EndsWithNoCase(std::wstring_view suffix) const {
    const std::wstring_view text = View();
    // The size test comes first, as the subtraction would otherwise wrap below zero.
    return text.size() >= suffix.size() && SameIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

VTString VTString::Left(int count) const {
    return count >= GetLength() ? *this : VTString(View().substr(0, std::max(count, 0)));
}

VTString VTString::Right(int count) const {
    return count >= GetLength() ? *this : VTString(View().substr(GetLength() - std::max(count, 0)));
}

VTString VTString::Mid(int start, int count) const {
    const std::wstring_view part = View().substr(std::clamp(start, 0, GetLength()), std::max(count, 0));
    return VTString(part.substr(0, part.find(L'\0')));
}

VTString VTString::AfterLastOf(const VTString& set) const {
    const size_t last = View().find_last_of(set.View());
    return last == std::wstring_view::npos ? *this : VTString(View().substr(last + 1));
}

void VTString::TrimCount(int left, int right) {
    left = std::clamp(left, 0, GetLength());
    // right gets only what left has not taken: "abcde" with 4 and 3 loses 4 and 1.
    right = std::clamp(right, 0, GetLength() - left);
    if (left > 0 || right > 0) SetText(m_text + left, GetLength() - left - right);
}

void VTString::Trim() {
    int end = GetLength();
    while (end > 0 && IsSpace(m_text[end - 1])) --end;
    // For a text of white space alone end is already 0, so the two counts cannot overlap.
    int start = 0;
    while (start < end && IsSpace(m_text[start])) ++start;
    TrimCount(start, GetLength() - end);
}

void VTString::MakeUpper() {
    MapUnits(*this, [](wchar_t unit) -> wchar_t { return std::towupper(unit); });
}

void VTString::MakeLower() {
    MapUnits(*this, ToLower);
}

int VTString::ReplaceChar(wchar_t from, wchar_t to) {
    return MapUnits(*this, [=](wchar_t unit) { return unit == from ? to : unit; });
}
