#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/text/IVTStringManager.h"

/// The flags of `VTString::SetDouble`.
inline constexpr int kDoubleInvariantPoint = 1;  ///< "." whatever the locale
inline constexpr int kDoublePlusSign = 2;
inline constexpr int kDoubleNoLeadingZero = 4;  ///< ".25"

/// The flags of `VTString::XmlEscape`. Other bits have no effect.
inline constexpr int kXmlEscapeApostrophe = 4;
inline constexpr int kXmlEscapeQuote = 8;
inline constexpr int kXmlEscapeControls = 0x10;  ///< as numeric references, except TAB, LF and CR
inline constexpr int kXmlMaskControls = 0x20;    ///< with `kXmlEscapeControls`: as "?" instead, except U+0001

/// A reference-counted, copy-on-write string of UTF-16 units, the size of one pointer.
///
/// Copies may be used on different threads; one object may not. A null `const wchar_t*` counts as an empty text, and
/// a text argument may lie inside the string itself. Positions and counts are clamped. The only failure is
/// `std::bad_alloc`. An operation that finds nothing to change leaves a shared text shared.
class VTString {
public:
    /// As a length or a count: up to the terminator.
    static constexpr int kUpToTerminator = -1;
    /// As the decimals of `SetDouble`: as many as are needed, up to 16.
    static constexpr int kAllDecimals = -1;

    /// One match of `ReplaceMultiple`: which search text, and where.
    struct VTStringReplaceHit {
        int32_t index;
        int32_t position;
    };

    VTString() noexcept;
    VTString(const wchar_t* text);
    /// Keeps embedded zeros.
    explicit VTString(std::wstring_view text);
    VTString(const VTString& other);
    /// Like a copy, the new string is never locked; a locked text ends at the length recorded in it.
    VTString(VTString&& other) noexcept;
    ~VTString();

    /// A locked string stays locked, but its buffer may move.
    VTString& operator=(const VTString& other);

    int GetLength() const { return Header().length; }
    bool IsEmpty() const { return GetLength() == 0; }
    /// Terminated, and never null.
    const wchar_t* GetText() const { return m_text; }
    std::wstring_view View() const { return {m_text, static_cast<size_t>(GetLength())}; }
    /// `index` may be that of the terminator.
    wchar_t operator[](int index) const { return m_text[index]; }

    /// Locks the string and gives its text, private and with room for `chars` units (-1: its length) and a terminator.
    /// Unless `exact`, growth leaves room to spare. `VTStringWriter` pairs this with `ReleaseBuffer`.
    wchar_t* GetBuffer(int chars, bool exact, bool keepContents);
    /// Terminates the text at `length` and unlocks the string.
    void ReleaseBuffer(int length = kUpToTerminator) noexcept;

    /// An unshared string keeps its block.
    void Empty() noexcept;
    /// Takes exactly `count` units, zeros included.
    void SetText(const wchar_t* text, int count);
    void Assign(const wchar_t* text);

    void Append(const wchar_t* text, int count);
    void Append(const VTString& other);
    void AppendChar(wchar_t unit);
    VTString& operator+=(const VTString& other);
    VTString& operator+=(const wchar_t* text);
    VTString& operator+=(std::wstring_view text);
    VTString& operator+=(wchar_t unit);

    friend bool operator==(const VTString& a, const VTString& b) { return a.View() == b.View(); }
    friend bool operator==(const VTString& a, const wchar_t* b) { return a.View() == (b ? b : L""); }
    /// The difference of the first lower-cased units that differ, or 0.
    int CompareNoCase(const wchar_t* text) const;
    bool EqualsNoCase(const wchar_t* text) const { return CompareNoCase(text) == 0; }
    bool StartsWithNoCase(std::wstring_view prefix) const;
    bool EndsWithNoCase(std::wstring_view suffix) const;

    VTString Left(int count) const;
    VTString Right(int count) const;
    /// Never shares this text. An embedded zero ends the result.
    VTString Mid(int start, int count = kMaxTextLength) const;
    /// What follows the last unit that occurs in `set`; the whole string when there is none.
    VTString AfterLastOf(const VTString& set) const;
    /// Removes that many units from either end.
    void TrimCount(int left, int right);
    /// Removes white space from both ends.
    void Trim();

    void MakeUpper();
    void MakeLower();
    /// Returns the number of units replaced.
    int ReplaceChar(wchar_t from, wchar_t to);
    /// Replaces `search[i]` by `replace[i]` in one pass from the left, and returns the number of hits.
    ///
    /// Of two hits at one position the lower index wins. With `keepMatch` the matched text stays; either way it is
    /// wrapped in `prefix` and `suffix`. A null `replace` deletes, and an empty search text cancels the whole call.
    /// Case is ignored only while the tools module's string service exists.
    int ReplaceMultiple(const wchar_t* const* search, const wchar_t* const* replace, int count, bool caseSensitive,
                        bool keepMatch = false, const wchar_t* prefix = nullptr, const wchar_t* suffix = nullptr);
    /// `ReplaceMultiple` for one text.
    int Replace(const wchar_t* search, const wchar_t* replace, bool caseSensitive);

    /// Finds the range between the first `open` at or after `from` and its `close`, ignoring case; -1 and -1 for none.
    ///
    /// `include` adds the delimiters to the range, `nested` passes over inner pairs, and `toEnd` lets the end of the
    /// text stand in for a missing `close`. Finds nothing without the tools module's string service.
    bool FindBetween(int& start, int& end, const wchar_t* open, const wchar_t* close, int from, bool include,
                     bool nested, bool toEnd) const;
    /// The text of `FindBetween`'s range; empty when there is none.
    VTString GetBetween(const wchar_t* open, const wchar_t* close, int from, bool include, bool nested,
                        bool toEnd) const;

    /// Appends the text with its length in front: "xy" as "(2:xy)".
    void AppendToken(const wchar_t* text);
    /// Reads a token and moves `position` behind it. A damaged one empties `out` and leaves `position` where reading
    /// stopped.
    bool ReadToken(int& position, VTString& out) const;
    /// `fallback` stands in for an empty or damaged token.
    int ReadIntToken(int& position, int fallback) const;

    bool EndsWithBackslash() const;
    bool EndsWithX64Folder() const;
    /// Appends a sub-folder's name, with one backslash before it and one behind.
    void AppendFolder(const VTString& folder);
    /// "Name" becomes "Name (1)", and that "Name (2)".
    void IncrementNumberSuffix();

    static VTString FromInt(int32_t value);
    static VTString FromInt64(int64_t value);
    /// With upper-case letters. Empty unless `radix` is from 2 to 36.
    static VTString FromUInt(uint32_t value, int radix);
    void SetInt(int64_t value, int minDigits = 0, int radix = 10);
    void SetDigit(int digit);
    /// Rounds half up to `decimals`, which `fixed` fills with zeros; `width` is the least number of integer digits.
    /// A value that is not finite, or whose integer part exceeds 64 bits, gives "?".
    void SetDouble(double value, int decimals, bool fixed, int width = 0, int flags = 0);

    /// Converts from the ANSI code page.
    void SetAnsi(const char* text);
    /// Decodes by the rules of `Utf8ToUtf16`.
    void SetUTF8(const char* text);
    /// `SetUTF8` for bytes that need no terminator; a zero byte still ends them.
    static VTString FromUTF8(std::string_view bytes);
    /// `SetUTF8` of the units' low bytes.
    void SetUTF8FromUnits(const VTString& bytes);
    /// Standard Base64, padded, without line breaks.
    void SetBase64(std::span<const uint8_t> record);
    /// Resolves percent-escapes, those that decoding produces included ("%2541" gives "A"). When one of them is not
    /// ASCII, the result is read as UTF-8.
    void UrlDecode();
    /// Escapes "&", "<", ">" and what `flags` adds.
    void XmlEscape(int flags);

private:
    VTStringHeader& Header() const { return *VTStringHeader::Of(m_text); }
    /// Releases the text and takes over a reference to another.
    void Adopt(wchar_t* text) noexcept;
    bool Contains(const wchar_t* text) const;
    /// `GetBuffer`, keeping the contents. Returns where `source` lies afterwards, as it may be part of them.
    const wchar_t* LockForCopy(int chars, bool exact, const wchar_t* source);

    wchar_t* m_text;
};
static_assert(sizeof(VTString) == sizeof(void*));

VTString operator+(const VTString& a, const VTString& b);
VTString operator+(const VTString& a, const wchar_t* b);

/// The view of a terminated text that may be null.
inline std::wstring_view ViewOf(const wchar_t* text) {
    return text ? text : L"";
}

/// Whether the text begins like a token of `VTString::AppendToken`: "(", digits and ":".
bool IsLengthToken(const wchar_t* text);

/// Leaves exactly one backslash at the end. An empty text stays as it is, and so do the two that begin a network path.
void EnsureTrailingBackslash(VTString& text);
/// The path with its short (8.3) names spelled out; empty when it does not exist.
VTString GetLongPath(const VTString& path);
/// Brings a folder into its long form, with a backslash at the end.
void NormalizeFolder(VTString& folder);
