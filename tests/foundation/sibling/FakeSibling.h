#pragma once

#include "foundation/Win32.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/system/VTModuleHandle.h"
#include "tests/foundation/sibling/FakeSiblingBehaviour.h"

// A library that answers the exports of every kind of sibling module and notes each call it receives, so that one
// file can fill all the loader's entries. A test keeps it loaded itself, to set it up before the loader starts it.

inline constexpr wchar_t kFakeSiblingFile[] = L"FakeSibling.dll";

class FakeSibling {
public:
    /// Loads the copy beside the test program.
    FakeSibling() {
        if (!VTLoadLibrary(m_module, Path().GetText())) throw std::runtime_error("FakeSibling.dll is missing");
        Configure(FakeSiblingBehaviour());
    }

    static VTString Path() { return GetModuleFolder(nullptr) + kFakeSiblingFile; }

    HMODULE Get() const { return m_module.Get(); }

    /// Also forgets the calls so far.
    void Configure(const FakeSiblingBehaviour& behaviour) const {
        Export<void(const FakeSiblingBehaviour*)>("FakeSiblingConfigure")(&behaviour);
    }

    /// The calls since the last `Configure`, such as "Tools::Initialize(0, client)" or "VTReaderInitialize(0)".
    std::vector<std::wstring> Calls() const {
        std::vector<std::wstring> calls;
        const auto call = Export<const wchar_t*(int)>("FakeSiblingCall");
        for (int index = 0; const wchar_t* text = call(index); ++index) calls.emplace_back(text);
        return calls;
    }

private:
    template <class Function>
    Function* Export(const char* name) const {
        Function* function = m_module.Find<Function>(name);
        if (!function) throw std::logic_error(name);
        return function;
    }

    VTModuleHandle m_module;
};
