#include "standins/host/parts/Arguments.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

struct DecodeOption {
    const wchar_t* name;
    std::optional<std::wstring> DecodeRequest::*field;
    bool (*isValid)(std::wstring_view);
    const wchar_t* expected;
};

bool IsInt(std::wstring_view text) {
    int value = 0;
    return ParseInt(text, value);
}

bool IsRateLimit(std::wstring_view text) {
    int value = 0;
    return ParseInt(text, value) && value >= 0;
}

constexpr DecodeOption kDecodeOptions[] = {
    {L"--seek", &DecodeRequest::seekMs, IsNumber, L"a time in milliseconds"},
    {L"--dsd", &DecodeRequest::dsdMode, IsInt, L"a DSD mode number"},
    {L"--dsd-limit", &DecodeRequest::dsdRateLimit, IsRateLimit, L"a DSD bit rate of 0 or more"},
};

}  // namespace

bool ParseInt(std::wstring_view text, int& value) {
    const std::wstring copy(text);
    if (copy.empty() || std::iswspace(copy.front())) return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long long number = std::wcstoll(copy.c_str(), &end, 10);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

bool IsNumber(std::wstring_view text) {
    const std::wstring copy(text);
    if (copy.empty() || std::iswspace(copy.front())) return false;
    wchar_t* end = nullptr;
    const double number = std::wcstod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(number);
}

bool ParseDecodeArguments(std::span<const wchar_t* const> arguments, DecodeRequest& request, std::wstring& error) {
    std::vector<std::wstring> files;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring_view argument = arguments[i];
        if (!argument.starts_with(L"--")) {
            files.emplace_back(argument);
            continue;
        }
        const DecodeOption* option = nullptr;
        for (const DecodeOption& known : kDecodeOptions) {
            if (argument == known.name) option = &known;
        }
        if (!option) {
            error = L"unknown option " + std::wstring(argument);
            return false;
        }
        if (i + 1 == arguments.size() || !option->isValid(arguments[i + 1])) {
            error = std::wstring(argument) + L" needs " + option->expected;
            return false;
        }
        request.*(option->field) = arguments[++i];
    }
    if (files.size() != 2) {
        error = L"decode needs an input file and an output file";
        return false;
    }
    request.input = files[0];
    request.output = files[1];
    return true;
}
