#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace APE {

/// One item of a tag. Key, flags and value are kept as the file had them, so that a save gives them back unchanged.
class TagField {
public:
    static constexpr uint32_t kText = 0;
    static constexpr uint32_t kReadOnly = 1;
    static constexpr uint32_t kBinary = 2;

    TagField(std::string key, std::string value, uint32_t flags)
        : m_key(std::move(key)), m_value(std::move(value)), m_flags(flags) {}

    /// An item whose value still lies in the file, `size` bytes at `offset`. It has no value until the tag that made it
    /// reads it, which it does before it hands the item out.
    static TagField Unread(std::string key, uint32_t flags, int64_t offset, uint32_t size);

    /// The key's bytes.
    std::string_view GetKey() const { return m_key; }
    /// The key as text.
    std::wstring GetFieldName() const;
    /// The value's bytes: in a text item UTF-8, with a zero byte between the values of a list.
    std::string_view GetFieldValue() const { return m_value; }
    int GetFieldValueSize() const { return static_cast<int>(m_unread ? m_unread->size : m_value.size()); }
    uint32_t GetFieldFlags() const { return m_flags; }
    bool IsReadOnly() const { return m_flags & kReadOnly; }
    bool IsBinary() const { return m_flags & kBinary; }

    /// The values joined with `listDelimiter`; nothing for a binary item.
    std::optional<std::wstring> GetText(std::wstring_view listDelimiter) const;

    /// Compares without regard to case.
    bool HasKey(std::string_view key) const;

    bool IsUnread() const { return m_unread.has_value(); }
    /// Where the value of an unread item lies in the file.
    int64_t GetUnreadOffset() const { return m_unread ? m_unread->offset : -1; }

    friend bool operator==(const TagField&, const TagField&) = default;

private:
    std::string m_key;
    std::string m_value;
    uint32_t m_flags;

    struct Extent {
        int64_t offset;
        uint32_t size;
        friend bool operator==(const Extent&, const Extent&) = default;
    };
    std::optional<Extent> m_unread;
};

}  // namespace APE
