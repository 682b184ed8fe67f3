#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "foundation/contracts/IVTLogger.h"
#include "foundation/text/VTString.h"

/// Appends a formatted text to `out`. This is not printf; a conversion is `%[ ][width][.precision]` and one of:
///
///     s S     a text of at most `width` units
///     c       one unit
///     d i u   decimal, with at least `width` (or else `precision`) digits: zeros in front, or blanks after "% "
///     x X     the same in hexadecimal; a negative 32-bit value takes 8 digits unless more are asked for
///     h p     "0x" and at least 8 digits; at least 16 digits
///     f       `precision` decimals (or as many as needed) and at least `width` integer digits
///
/// Any other character stands for itself. A missing or mistyped argument gives no text, or the number 0.
/// Neither `format` nor a text pointer among the arguments may point into `out`.
void FormatString(const wchar_t* format, const VTFormatArg* const* args, int count, VTString& out);

/// The record for a text (8-bit ones are UTF-8), a number or a pointer. It refers to a text, and does not copy it.
template <class T>
VTFormatArg MakeFormatArg(const T& value) {
    using enum VTFormatArg::Type;
    if constexpr (std::is_same_v<T, VTString>) {
        return {String, {.string = &value}};
    } else if constexpr (std::is_convertible_v<const T&, const wchar_t*>) {
        return {Utf16, {.utf16 = value}};
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        return {Utf8, {.utf8 = value}};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {Double, {.real = value}};
    } else if constexpr (std::is_pointer_v<T>) {
        return {Integer, {.integer = reinterpret_cast<intptr_t>(value)}};
    } else {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "no conversion takes this type");
        return {Integer, {.integer = static_cast<int64_t>(value)}};
    }
}

/// An array of `kCount` argument pointers. Those behind the given values point at records of no type.
template <int kCount>
class VTFormatArgList {
public:
    template <class... Args>
    explicit VTFormatArgList(const Args&... args) : m_records{MakeFormatArg(args)...} {
        for (size_t i = 0; i < m_records.size(); ++i) m_pointers[i] = &m_records[i];
    }
    VTFormatArgList(const VTFormatArgList&) = delete;
    VTFormatArgList& operator=(const VTFormatArgList&) = delete;

    const VTFormatArg* const* Pointers() const { return m_pointers.data(); }

private:
    std::array<VTFormatArg, kCount> m_records;
    std::array<const VTFormatArg*, kCount> m_pointers{};
};

template <class... Args>
void AppendFormat(VTString& out, const wchar_t* format, const Args&... args) {
    constexpr int kCount = sizeof...(Args);
    FormatString(format, VTFormatArgList<kCount>(args...).Pointers(), kCount, out);
}

template <class... Args>
VTString Format(const wchar_t* format, const Args&... args) {
    VTString out;
    AppendFormat(out, format, args...);
    return out;
}
