#pragma once

#include <span>

/// What the host ends with.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

using VerbArguments = std::span<const wchar_t* const>;

/// `load N`: loads and frees the plug-in N times in this process.
int RunLoad(VerbArguments arguments);
/// `decode IN OUT [--seek MS] [--dsd MODE] [--dsd-limit RATE]`: decodes a file through the plug-in's input source.
int RunDecode(VerbArguments arguments);
/// `info FILE`: prints the file's information text.
int RunInfo(VerbArguments arguments);
/// `get FILE FIELD`: prints one field of the file's information.
int RunGet(VerbArguments arguments);
/// `set FILE FIELD VALUE`: writes one field and saves the file's tag.
int RunSet(VerbArguments arguments);
