/*
 * Splits a text into the elements of a string array, joins them back and searches them. Split
 * overwrites the elements from the front through SetPiece and sets the final size last, so it
 * holds its source and delimiter apart until then. Join measures the result first and then writes
 * it into one buffer.
 */
#include "foundation/text/VTStringArray.h"

#include <algorithm>
#include <new>

#include "foundation/text/VTStringGlobals.h"
#include "foundation/text/VTStringWriter.h"

namespace {

/// Takes the next piece, and the delimiter behind it, off the front of `rest`.
std::wstring_view TakePiece(std::wstring_view& rest, std::wstring_view delimiter, bool trim) {
    std::wstring_view piece = rest.substr(0, rest.find(delimiter));
    // The last piece has no delimiter behind it, so the sum is cut to what is left; remove_prefix
    // must not go past the end.
    rest.remove_prefix(std::min(piece.size() + delimiter.size(), rest.size()));
    if (trim) {
        while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
        while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    }
    return piece;
}

}  // namespace

bool VTStringArray::Split(const wchar_t* text, const wchar_t* delimiter, bool trim) {
    // Either text may lie inside an element that is about to be overwritten.
    const VTString source = !IsEmpty() && text == (*this)[0].GetText() ? (*this)[0] : VTString(text);
    const VTString separator(delimiter);

    std::wstring_view rest = source.GetText();
    int count = 0;
    // A delimiter at the end leaves rest empty, which ends the loop: "a,b," gives two pieces.
    if (!separator.IsEmpty() && rest.find(separator.View()) != rest.npos) {
        while (!rest.empty()) SetPiece(count++, TakePiece(rest, separator.View(), trim));
    } else if (!rest.empty()) {
        SetSize(++count);
        (*this)[0] = source;
    }
    SetSize(count, /*exact=*/true);
    return true;
}

void VTStringArray::Join(VTString& out, const wchar_t* delimiter, bool reverse) const {
    const int count = GetCount();
    if (count <= 1) {
        out = count == 1 ? (*this)[0] : VTString();
        return;
    }

    const std::wstring_view separator = ViewOf(delimiter);
    size_t length = separator.size() * (count - 1);
    for (const VTString& element : *this) length += element.GetLength();
    // Summed as size_t and checked here, because the writer takes an int.
    if (length > kMaxTextLength) throw std::bad_alloc();

    // Built apart, as `out` may be an element or hold the delimiter.
    VTString joined;
    {
        // The inner block ends the writer, and with it the lock on joined, before out takes the
        // text.
        VTStringWriter writer(joined, static_cast<int>(length));
        for (int index = 0; index < count; ++index) {
            if (index > 0) writer.Put(separator);
            writer.Put((*this)[reverse ? count - 1 - index : index].View());
        }
    }
    out = joined;
}

int VTStringArray::Find(const wchar_t* text, bool caseSensitive) const {
    const VTString* found = std::ranges::find_if(*this, [&](const VTString& element) {
        // The pointer test finds an element that shares text without comparing any units.
        return element.GetText() == text || (caseSensitive ? element == text : element.EqualsNoCase(text));
    });
    return found == end() ? -1 : static_cast<int>(found - begin());
}

void VTStringArray::SetPiece(int index, std::wstring_view piece) {
    if (index == GetCount()) SetSize(index + 1);
    (*this)[index].SetText(piece.data(), static_cast<int>(piece.size()));
}
