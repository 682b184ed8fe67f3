#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// A whole decimal number with an optional sign, and nothing else; false for anything beyond an int.
bool ParseInt(std::wstring_view text, int& value);

/// A decimal number as the plug-in reads a time: digits, a point, an exponent; nothing behind it.
bool IsNumber(std::wstring_view text);

/// What `decode IN OUT [--seek MS] [--dsd MODE] [--dsd-limit RATE]` asks for. The options keep their text, which is
/// what the input source is given.
struct DecodeRequest {
    std::wstring input;
    std::wstring output;
    std::optional<std::wstring> seekMs;
    std::optional<std::wstring> dsdMode;
    std::optional<std::wstring> dsdRateLimit;
};

/// The arguments behind the verb. On failure, `error` says what is wrong with them.
bool ParseDecodeArguments(std::span<const wchar_t* const> arguments, DecodeRequest& request, std::wstring& error);
