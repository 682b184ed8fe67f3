#pragma once

#include <string>
#include <string_view>

/// Writes a line to the standard output: to a console as it is, to a file or pipe as UTF-8.
void PrintLine(std::wstring_view text);
/// The same on the standard error, as "corvel-host: " and the text.
void PrintError(std::wstring_view text);

/// Windows' own text for an error code, without its line break, and the code itself.
std::wstring DescribeError(unsigned long code);
