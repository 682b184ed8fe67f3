#pragma once

#include "foundation/Win32.h"

#include "foundation/text/VTString.h"

/// Frees the BSTR, if there is one, and sets the variable to null.
void FreeBSTR(BSTR* text);

/// Owns a BSTR, the form in which texts travel to and from the tools module's services.
class Bstr {
public:
    Bstr() = default;
    /// Takes over a BSTR that a service returned.
    static Bstr Adopt(BSTR text) { return Bstr(text, Adopted{}); }
    /// A copy of the text, which is never null. Throws `std::bad_alloc`.
    explicit Bstr(const VTString& text);
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { FreeBSTR(&m_text); }

    BSTR Get() const { return m_text; }
    /// Frees the text and gives the variable to a service that fills it.
    BSTR* Receive();
    /// The variable as it is, for a service that frees the old text itself.
    BSTR* Address() { return &m_text; }
    /// Hands the BSTR over to the caller.
    [[nodiscard]] BSTR Release();
    /// The text up to its terminator; empty for null.
    VTString ToString() const { return m_text; }

private:
    struct Adopted {};
    Bstr(BSTR text, Adopted) : m_text(text) {}

    BSTR m_text = nullptr;
};
