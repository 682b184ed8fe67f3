#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "apetag/IAPEIO.h"
#include "apetag/StoredTags.h"
#include "apetag/TagField.h"

namespace APE {

/// The tag at the end of a file, read on construction and changed in memory until `Save`.
///
/// Keys are found without regard to case. No operation moves the file's position. Large values are read from the file
/// when they are first needed; one that can no longer be read is taken for missing, and the tag then cannot be saved.
class Tag {
public:
    /// The file must outlive the tag. One that cannot be read gives a tag that is empty and cannot be saved.
    explicit Tag(IAPEIO& io, DetectID3v1 detectID3v1 = DetectID3v1::Yes);

    bool GetHasID3Tag() const { return m_stored.hasID3v1; }
    bool GetHasAPETag() const { return m_stored.apeVersion != 0; }
    /// In thousandths; 0 without an APE tag.
    int GetAPETagVersion() const { return m_stored.apeVersion; }
    /// What the APE and ID3v1 tags take in the file.
    int GetTagBytes() const { return m_stored.size; }

    /// Null when there is no such item. Valid until the tag is changed.
    const TagField* GetTagField(std::wstring_view key) const;
    const TagField* GetTagField(int index) const;
    /// Those whose values can no longer be read included.
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    /// An item as it stands, read from the file or not: an `IsUnread` one has no value yet, but its key, flags and
    /// size. `index` lies below `GetFieldCount`; valid until the tag is changed.
    const TagField& PeekTagField(int index) const { return m_fields[index]; }

    /// Copies a text item, with the values of a list joined by `listDelimiter`. `characters` gives the buffer's size
    /// and receives the size needed, both with the terminator; that is 0 for a missing or binary item. A failure leaves
    /// the empty text in the buffer.
    Result GetFieldString(std::wstring_view key, wchar_t* buffer, int& characters,
                          std::wstring_view listDelimiter) const;
    /// The decimal number that the value begins with, 0 when there is none, and `fallback` for a missing item.
    int GetFieldInt(std::wstring_view key, int fallback) const;

    /// As `SetFieldBinary`, for a text. It is split into a list at each `listDelimiter`, and one blank behind that is
    /// dropped.
    Result SetFieldString(std::wstring_view key, std::wstring_view value, std::wstring_view listDelimiter = {});
    /// Replaces the item where it stands, adds it last, or removes it for an empty value. Refused for a read-only item
    /// and for a new key that the format forbids.
    Result SetFieldBinary(std::wstring_view key, std::string value, uint32_t flags);

    /// These remove read-only items too, and fail when there is no such item. `isUnwanted` is not asked about an item
    /// that can no longer be read, which stays.
    Result RemoveField(std::wstring_view key);
    Result RemoveField(int index);
    Result RemoveFields(const std::function<bool(const TagField&)>& isUnwanted);

    /// Replaces the file's APE and ID3v1 tags by one version 2000 tag, or by nothing when no item is left. A failure
    /// leaves the file as it was. Besides errors of the file, it fails when the old tag is so damaged that its start
    /// is in doubt, and when somebody else has changed what was read of it.
    Result Save();

private:
    /// Reads the value of an unread item; false when that fails.
    bool ReadValue(TagField& field) const;
    /// Null for a missing item, and for one whose value cannot be read.
    const TagField* Readable(std::vector<TagField>::iterator field) const;
    /// Takes the values of unread items from `old`, the replaced bytes read anew.
    void TakeUnreadValues(const FileBytes& old);

    IAPEIO& m_io;
    /// Unread values are read on the way to the caller.
    mutable std::vector<TagField> m_fields;
    StoredTags m_stored;
};

}  // namespace APE
