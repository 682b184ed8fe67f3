#pragma once

/// Lets another module read and fill a string without knowing its layout or its allocator. The caller owns it.
class IVTDllString {
public:
    /// Never null.
    virtual const wchar_t* GetText() = 0;
    /// A negative `length` means up to the terminator.
    virtual void SetText(const wchar_t* text, int length) = 0;
    virtual void Empty() = 0;
    /// Writable room for `chars` units and a terminator, valid until `ReleaseBuffer`.
    virtual wchar_t* GetBuffer(int chars, bool keepContents) = 0;
    /// A `length` of -1 means up to the terminator.
    virtual void ReleaseBuffer(int length) = 0;

protected:
    ~IVTDllString() = default;
};
