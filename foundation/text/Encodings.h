#pragma once

#include <memory>
#include <string>
#include <string_view>

// A `count` of -1 means up to the terminator, and a null text counts as empty.

/// The bytes of the UTF-8 form, plus 1 for a terminator.
int Utf8Length(const wchar_t* text, int count);
/// Writes the UTF-8 form and a terminator, and returns the bytes before it. A lone surrogate takes three bytes.
int Utf16ToUtf8(const wchar_t* text, char* out, int count);
std::string ToUtf8(std::wstring_view text);

/// The units of the UTF-16 form, without a terminator.
int Utf16LengthOfUtf8(const char* text, int count);
/// Writes the UTF-16 form and a terminator; a zero byte ends the text early. Nothing is rejected: a byte that begins
/// no whole sequence becomes the unit of the same value, so Latin-1 text mostly survives.
void Utf8ToUtf16(const char* text, int count, wchar_t* out);

/// The text in the ANSI code page, terminated. Null for a null text, or when the conversion fails.
std::unique_ptr<char[]> WideToAnsi(const wchar_t* text);
