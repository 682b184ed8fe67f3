#pragma once

#include <string>
#include <string_view>

/// The data as one gzip member.
std::string Gzip(std::string_view data);

/// Text that compresses well, but not to nothing: `length` bytes of numbered lines.
std::string SampleText(size_t length);
