#pragma once

#include "foundation/containers/VTArray.h"
#include "foundation/text/VTString.h"

/// A string is one pointer to a text that does not point back.
template <>
inline constexpr bool kMovesBitwise<VTString> = true;

/// An array of strings, with splitting, joining and search. A null text counts as an empty one.
class VTStringArray : public VTArray<VTString> {
public:
    using VTArray::VTArray;

    /// Replaces the elements by the pieces of `text`, which may be one of them. Always true.
    ///
    /// A delimiter at the very end gives no empty last piece. `trim` removes the white space around the delimiters and
    /// at the end; a text without any delimiter stays as it is.
    bool Split(const wchar_t* text, const wchar_t* delimiter, bool trim);

    void Join(VTString& out, const wchar_t* delimiter, bool reverse = false) const;

    /// The index of the first element that equals `text`, or -1.
    int Find(const wchar_t* text, bool caseSensitive) const;

private:
    void SetPiece(int index, std::wstring_view piece);
};
