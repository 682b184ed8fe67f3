#pragma once

class IVTDateParser {
public:
    /// The day number of the date in `text` (1 January 1900 is day 2), or 0 when it holds none.
    virtual double Parse(const wchar_t* text, int reserved = 0) = 0;

protected:
    ~IVTDateParser() = default;
};
