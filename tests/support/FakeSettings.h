/*
 * Serves settings from nested maps that a test can fill before the code under test runs and
 * inspect afterwards. OpenSettings hands out a Section that refers to the maps and the counter
 * instead of copying them, so writes show up in `sections` at once. A Section must therefore be
 * destroyed before its FakeSettings.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "foundation/contracts/IVTSettingsSection.h"
#include "tests/support/FakeTools.h"

/// `FakeTools` whose settings live in memory: `settings.sections[L"Properties"][L"View - Tool Tips"] = 0`.
class FakeSettings : public FakeTools {
public:
    using Bytes = std::vector<uint8_t>;
    /// A value that is read as another kind counts as missing.
    using Values = std::map<std::wstring, std::variant<int, std::wstring, Bytes>>;

    std::map<std::wstring, Values> sections;
    /// The sections that have been opened and not yet destroyed.
    int openSections = 0;

    IVTSettingsSection* OpenSettings(const wchar_t* path, int, int) override {
        // Opening an unknown path creates an empty section. References to map elements stay valid
        // when others are added, so sections that are already open are not disturbed.
        return new Section(sections[path], openSections);
    }

private:
    class Section final : public VTDeletable<IVTSettingsSection> {
    public:
        Section(Values& values, int& openCount) : m_values(values), m_openCount(openCount) { ++m_openCount; }
        ~Section() override { --m_openCount; }

        bool ReadBinary(const wchar_t* name, IVTDllBuffer* out, int, int) override {
            const Bytes* bytes = Find<Bytes>(name);
            if (!bytes) return false;
            // The buffer gets its size before GetData is asked for the place to copy to.
            out->SetSize(std::ssize(*bytes));
            std::ranges::copy(*bytes, out->GetData());
            return true;
        }
        int ReadInt(const wchar_t* name, int defaultValue, int, int) override {
            const int* value = Find<int>(name);
            return value ? *value : defaultValue;
        }
        void ReadString(BSTR* out, const wchar_t* name, const wchar_t* defaultText, int, const wchar_t*, int) override {
            // A value stored by WriteInt is not found as text, so the caller gets defaultText.
            const std::wstring* text = Find<std::wstring>(name);
            *out = SysAllocString(text ? text->c_str() : defaultText);
        }
        void WriteBinary(const wchar_t* name, const void* data, int bytes, int, int) override {
            const auto* first = static_cast<const uint8_t*>(data);
            m_values[name] = Bytes(first, first + bytes);
        }
        void WriteInt(const wchar_t* name, int value, int, int) override { m_values[name] = value; }
        void DeleteValue(const wchar_t* name) override { m_values.erase(name); }

    private:
        template <class Kind>
        const Kind* Find(const wchar_t* name) const {
            const auto found = m_values.find(name);
            // get_if gives null when the variant holds another kind, which makes both cases of
            // "missing" look alike to the readers. The pointer is good until the value is
            // overwritten or deleted.
            return found == m_values.end() ? nullptr : std::get_if<Kind>(&found->second);
        }

        Values& m_values;
        int& m_openCount;
    };
};
