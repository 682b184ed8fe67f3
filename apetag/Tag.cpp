/*
 * Keeps a tag's items in memory between the constructor, which reads them, and Save, which writes
 * them. Lookups by key or index go through Readable and ReadValue, which fetch a value left in the
 * file and put a full field in place of the unread one. Setters and removers change m_fields
 * alone. Save reads the old bytes anew, compares them with m_stored, takes the values still unread
 * from them and replaces them by one new tag.
 */
#include "apetag/Tag.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "apetag/APEFormat.h"
#include "apetag/FileTail.h"
#include "apetag/Text.h"

namespace APE {
namespace {

constexpr size_t kMaxNumberLength = 63;
constexpr int kDecimal = 10;

// The predicate holds a view, so the key's text must outlive it. A temporary from WideToUtf8 lasts
// to the end of the full expression, which is enough for one search.
auto HasKey(std::string_view key) {
    return [key](const TagField& field) { return field.HasKey(key); };
}

std::string EncodeList(std::wstring_view text, std::wstring_view delimiter) {
    std::string value;
    // An empty delimiter would be found at 0 again and again, and the loop would not end. With a
    // semicolon, "a; b;c" becomes a, b and c with a zero byte between them.
    if (!delimiter.empty()) {
        for (size_t end = text.find(delimiter); end != text.npos; end = text.find(delimiter)) {
            value.append(WideToUtf8(text.substr(0, end))).append(1, '\0');
            text.remove_prefix(end + delimiter.size());
            if (text.starts_with(L' ')) text.remove_prefix(1);
        }
    }
    value += WideToUtf8(text);
    return value;
}

}  // namespace

// m_fields must stay declared before m_stored: members are initialised in that order, and
// ReadStoredTags fills m_fields while m_stored is being made.
Tag::Tag(IAPEIO& io, DetectID3v1 detectID3v1) : m_io(io), m_stored(ReadStoredTags(io, detectID3v1, m_fields)) {}

bool Tag::ReadValue(TagField& field) const {
    if (!field.IsUnread()) return true;
    const std::optional<FileBytes> value = ReadBytes(m_io, field.GetUnreadOffset(), field.GetFieldValueSize());
    if (!value) return false;
    field = TagField(std::string(field.GetKey()), ItemValue(value->bytes, field.GetFieldFlags(), m_stored.apeVersion),
                     field.GetFieldFlags());
    return true;
}

const TagField* Tag::Readable(std::vector<TagField>::iterator field) const {
    return field != m_fields.end() && ReadValue(*field) ? &*field : nullptr;
}

// Unread offsets count from the start of the file: 5000 is index 1000 when `old` begins at 4000.
// Save must have matched `old` first, or the ranges may not fit.
void Tag::TakeUnreadValues(const FileBytes& old) {
    for (TagField& field : m_fields) {
        if (!field.IsUnread()) continue;
        const std::string_view value =
            std::string_view(old.bytes).substr(field.GetUnreadOffset() - old.offset, field.GetFieldValueSize());
        field = TagField(std::string(field.GetKey()), ItemValue(value, field.GetFieldFlags(), m_stored.apeVersion),
                         field.GetFieldFlags());
    }
}

const TagField* Tag::GetTagField(std::wstring_view key) const {
    return Readable(std::ranges::find_if(m_fields, HasKey(WideToUtf8(key))));
}

const TagField* Tag::GetTagField(int index) const {
    return index >= 0 && index < std::ssize(m_fields) ? Readable(m_fields.begin() + index) : nullptr;
}

Result Tag::GetFieldString(std::wstring_view key, wchar_t* buffer, int& characters,
                           std::wstring_view listDelimiter) const {
    const int capacity = std::exchange(characters, 0);
    if (capacity > 0) buffer[0] = L'\0';
    const TagField* field = GetTagField(key);
    const std::optional<std::wstring> text = field ? field->GetText(listDelimiter) : std::nullopt;
    if (!text || text->size() >= INT_MAX) return Result::Failure;

    // Set before the sizes are compared, so that a failure still tells the room needed: Song takes
    // 5. A caller that passes 0 learns this without its buffer being touched.
    characters = static_cast<int>(text->size()) + 1;
    if (characters > capacity) return Result::Failure;
    std::copy_n(text->c_str(), characters, buffer);
    return Result::Success;
}

int Tag::GetFieldInt(std::wstring_view key, int fallback) const {
    const TagField* field = GetTagField(key);
    if (!field) return fallback;
    // The copy ends in a zero byte, which strtoll needs; 7/12 gives 7. strtoll caps what exceeds
    // long long, and the clamp then caps what exceeds int.
    const std::string number(field->GetFieldValue().substr(0, kMaxNumberLength));
    return static_cast<int>(std::clamp<long long>(std::strtoll(number.c_str(), nullptr, kDecimal), INT_MIN, INT_MAX));
}

Result Tag::SetFieldString(std::wstring_view key, std::wstring_view value, std::wstring_view listDelimiter) {
    return SetFieldBinary(key, EncodeList(value, listDelimiter), TagField::kText);
}

Result Tag::SetFieldBinary(std::wstring_view key, std::string value, uint32_t flags) {
    const std::string name = WideToUtf8(key);
    // Repeats of the key count too, so one read-only item locks them all.
    const auto isLocked = [&](const TagField& field) { return field.IsReadOnly() && field.HasKey(name); };
    if (value.size() > kMaxTagSize || std::ranges::any_of(m_fields, isLocked)) return Result::Failure;
    if (value.empty()) {
        std::erase_if(m_fields, HasKey(name));
        return Result::Success;
    }

    const auto existing = std::ranges::find_if(m_fields, HasKey(name));
    if (existing == m_fields.end()) {
        // Just a new key is checked, so that an item already in the file can be changed whatever
        // its key.
        if (!IsValidKey(name)) return Result::Failure;
        m_fields.emplace_back(name, std::move(value), flags);
    } else {
        *existing = TagField(std::string(existing->GetKey()), std::move(value), flags);
        // Careless writers repeat a key, and some readers would take the stale repeat for the value.
        m_fields.erase(std::remove_if(existing + 1, m_fields.end(), HasKey(name)), m_fields.end());
    }
    return Result::Success;
}

Result Tag::RemoveField(std::wstring_view key) {
    // Only the keys are looked at, so no value need be read.
    return SuccessIf(std::erase_if(m_fields, HasKey(WideToUtf8(key))) > 0);
}

Result Tag::RemoveField(int index) {
    if (!GetTagField(index)) return Result::Failure;
    m_fields.erase(m_fields.begin() + index);
    return Result::Success;
}

Result Tag::RemoveFields(const std::function<bool(const TagField&)>& isUnwanted) {
    // The value is read first, so that isUnwanted can look at it. The vector is being compacted
    // meanwhile, so isUnwanted must not use this tag.
    return SuccessIf(std::erase_if(m_fields, [&](TagField& field) { return ReadValue(field) && isUnwanted(field); }) >
                     0);
}

Result Tag::Save() {
    if (!m_stored.replaceable) return Result::Failure;
    // Read only now, as most tags are never saved; but before anything is written, so that it can be put back.
    const std::optional<FileBytes> old = ReadTail(m_io, m_stored.replaceable->GetSize());
    // The tail is measured from the file's present end, so a file that grew by 50 bytes gives an
    // offset 50 higher and is refused.
    if (!old || old->offset != m_stored.replaceable->GetOffset() || !m_stored.replaceable->Matches(old->bytes)) {
        return Result::Failure;
    }
    // This must come before apeVersion changes, as version 1000 texts are still to be converted,
    // and before the write, after which the offsets no longer hold.
    TakeUnreadValues(*old);
    std::optional<std::string> bytes = SerialiseTag(m_fields);
    if (!bytes || !ReplaceTail(m_io, *old, *bytes)) return Result::Failure;

    m_stored.apeVersion = bytes->empty() ? 0 : kVersion2;
    m_stored.hasID3v1 = false;
    m_stored.size = static_cast<int>(bytes->size());
    // Describes the new tag in full, so that another Save can match it; with no changes in
    // between, that one writes nothing.
    m_stored.replaceable.emplace(old->offset, m_stored.size);
    m_stored.replaceable->AddRead(*bytes);
    return Result::Success;
}

}  // namespace APE
