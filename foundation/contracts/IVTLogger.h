#pragma once

#include <cstddef>
#include <cstdint>

class VTString;

/// One typed argument of a log line or of `FormatString`.
struct VTFormatArg {
    enum class Type : int32_t { None, Utf8, Utf16, String, Integer, Double };

    Type type = Type::None;
    union {
        const char* utf8;
        const wchar_t* utf16;
        const VTString* string;
        int64_t integer;
        double real;
    } value = {.integer = 0};
};
static_assert(sizeof(VTFormatArg) == 16 && offsetof(VTFormatArg, value) == 8);

/// The player's log. Entries of `args` may be null.
class IVTLogger {
public:
    virtual void Log(int level, const wchar_t* source, const wchar_t* format, const VTFormatArg* const* args,
                     int count) = 0;
    virtual void LogNarrow(int level, const wchar_t* source, const char* format, const VTFormatArg* const* args,
                           int count) = 0;

protected:
    ~IVTLogger() = default;
};
