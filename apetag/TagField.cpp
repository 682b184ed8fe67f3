#include "apetag/TagField.h"

#include "apetag/Text.h"

namespace APE {

TagField TagField::Unread(std::string key, uint32_t flags, int64_t offset, uint32_t size) {
    TagField field(std::move(key), {}, flags);
    field.m_unread = Extent{.offset = offset, .size = size};
    return field;
}

std::wstring TagField::GetFieldName() const {
    return Utf8ToWide(m_key);
}

std::optional<std::wstring> TagField::GetText(std::wstring_view listDelimiter) const {
    if (IsBinary()) return std::nullopt;

    std::wstring text;
    std::string_view rest = m_value;
    for (size_t end = rest.find('\0'); end != rest.npos; end = rest.find('\0')) {
        text.append(Utf8ToWide(rest.substr(0, end))).append(listDelimiter);
        rest.remove_prefix(end + 1);
    }
    text += Utf8ToWide(rest);
    return text;
}

bool TagField::HasKey(std::string_view key) const {
    return EqualsNoCase(m_key, key);
}

}  // namespace APE
