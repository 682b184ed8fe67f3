#pragma once

class IVTStringServices {
public:
    static constexpr int kIgnoreCase = 3;

    /// The offset of the first occurrence of `what` in `text`, or -1.
    virtual int Find(const wchar_t* text, const wchar_t* what, int flags) = 0;

protected:
    ~IVTStringServices() = default;
};
