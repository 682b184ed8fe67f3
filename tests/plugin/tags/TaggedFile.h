#pragma once

#include <optional>
#include <string>

#include "foundation/text/VTDllString.h"
#include "plugin/tags/CAPETagHolder.h"
#include "tests/plugin/tags/MemoryReader.h"

/// Bytes that stand for the audio before a tag.
inline std::string Audio() {
    std::string audio;
    for (int i = 0; i < 400; ++i) audio += static_cast<char>(i * 131 + 7);
    return audio;
}

/// A file of audio and `tail`, opened with its tag.
struct TaggedFile {
    explicit TaggedFile(const std::string& tail, ICoverArtFiles* coverArt = nullptr)
        : reader(Audio() + tail), holder(reader, coverArt) {}

    /// Nothing when the field cannot be read.
    std::optional<std::wstring> Get(const wchar_t* name) const {
        VTString text;
        VTDllString out(text);
        if (!holder.GetField(name, out)) return std::nullopt;
        return std::wstring(text.View());
    }

    bool Set(const wchar_t* name, const wchar_t* value) { return holder.SetField(name, value, /*track=*/-1); }

    /// "key=value|" for each item, with the value's bytes as they stand, and "#" before the key of a binary item.
    std::string Items() const {
        std::string items;
        for (int i = 0; const APE::TagField* item = holder.GetTag().GetTagField(i); ++i) {
            items.append(item->IsBinary() ? "#" : "").append(item->GetKey()).append("=");
            items.append(item->GetFieldValue()).append("|");
        }
        return items;
    }

    MemoryReader reader;
    CAPETagHolder holder;
};
