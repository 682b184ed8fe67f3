#pragma once

#include <cstdint>

/// The flags of `FormatInt` and `AppendUnsigned`.
inline constexpr int kNumberLowerCase = 1;
inline constexpr int kNumberPlusSign = 2;   ///< `AppendUnsigned` only
inline constexpr int kNumberHexPrefix = 4;  ///< `AppendUnsigned` only: "0x" when the radix is 16
inline constexpr int kNumberPadWithBlanks = 0x20;

/// The size of `AppendUnsigned`'s buffer.
inline constexpr int kNumberBufferSize = 32;

/// Writes a number of at least `minDigits` digits at `position` and advances that; no terminator is written.
///
/// Digits that would take the buffer's last unit are replaced by one "?" there. Nothing is written when fewer than
/// eight units are left, or when `radix` is not from 2 to 36.
void FormatInt(wchar_t* buffer, int bufferSize, int& position, int64_t value, int minDigits, int radix, int flags);

/// `FormatInt` for an unsigned number and a buffer of `kNumberBufferSize` units.
void AppendUnsigned(wchar_t* buffer, int& position, uint64_t value, int minDigits, int radix, int flags);

/// "," or ".", as the locale had it at the first call.
wchar_t GetDecimalSeparator();
