// Analyses, edits and saves a file of arbitrary bytes, some of the time on a failing disk.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apetag/Tag.h"
#include "apetag/Text.h"
#include "tests/apetag/MemoryFile.h"
#include "tests/fuzz/Script.h"

namespace {

using APE::Result;

/// No tag can begin in these bytes, but for the last three: they might be the low bytes of an item's size.
constexpr char kAudioByte = '\xFF';
constexpr size_t kAudioSize = 200;
// A tag may thus begin at offset 197 at the earliest, even though 200 bytes are put in front.
constexpr size_t kSureAudioSize = kAudioSize - 3;
// Not 0, so that a tag that rewinds the file instead of restoring its position is noticed.
constexpr int64_t kPosition = 7;

// Aborts, which the fuzzer records as a crash together with the input, and which works in builds
// without assertions too.
void Require(bool condition, const char* promise) {
    if (condition) return;
    std::fprintf(stderr, "Broken: %s\n", promise);
    std::abort();
}

// Folds an arbitrary byte onto the enumerators before Count: for an action, 7 % 6 gives 1,
// SetText.
template <class Enum>
Enum InRange(Enum value) {
    return static_cast<Enum>(static_cast<int>(value) % static_cast<int>(Enum::Count));
}

// Copies the fields until GetTagField returns null for the index behind the last one.
std::vector<APE::TagField> FieldsOf(const APE::Tag& tag) {
    std::vector<APE::TagField> fields;
    for (int i = 0; const APE::TagField* field = tag.GetTagField(i); ++i) fields.push_back(*field);
    return fields;
}

void ReadEveryField(const APE::Tag& tag) {
    for (const APE::TagField& field : FieldsOf(tag)) {
        const std::wstring key = field.GetFieldName();
        // The number is dropped; arbitrary field contents merely have to survive the conversion.
        tag.GetFieldInt(key, 0);
        int size = 0;
        // Without a buffer the call reports the needed size in wide characters; the second call
        // must then fit exactly that.
        tag.GetFieldString(key, nullptr, size, L"; ");
        if (size == 0) continue;
        std::vector<wchar_t> buffer(size);
        Require(tag.GetFieldString(key, buffer.data(), size, L"; ") == Result::Success, "the size asked for suffices");
    }
}

void Apply(const Script::Edit& edit, APE::Tag& tag) {
    // The remainder by 14 gives a length of 0 to 13, so the copy stays inside value: 13 stays 13,
    // 14 becomes 0.
    const std::string bytes(edit.value, edit.valueSize % (sizeof edit.value + 1));
    const std::wstring text = APE::Utf8ToWide(bytes);
    const APE::TagField* field = tag.GetTagField(edit.item);
    const std::wstring key = field ? field->GetFieldName() : text;
    switch (InRange(edit.action)) {
        case Script::Action::SetText:
            // A refused key or text is a legal outcome, so only a successful, non-empty text has
            // to read back.
            if (tag.SetFieldString(key, text) == Result::Success && !text.empty()) {
                // The explicit length keeps the null character, which a plain literal would lose
                // as its terminator. Joined by it, a text with nulls inside can compare equal.
                Require(tag.GetTagField(key)->GetText({L"\0", 1}) == text, "a text reads back");
            }
            break;
        case Script::Action::SetList: tag.SetFieldString(key, text, L";"); break;
        case Script::Action::SetBinary: tag.SetFieldBinary(key, bytes, APE::TagField::kBinary); break;
        case Script::Action::RemoveKey: tag.RemoveField(key); break;
        case Script::Action::RemoveIndex: tag.RemoveField(edit.item); break;
        default: break;
    }
}

// Called after reading and editing, so that the fault strikes during Save alone.
void Arm(const Script& script, MemoryFile& file) {
    switch (InRange(script.fault)) {
        case Script::Fault::ShortWrite: file.writeFailsOnceAfter = script.faultAt; break;
        // Leaves room for faultAt bytes beyond the present end, so saves that grow the file a
        // little can still succeed.
        case Script::Fault::FullDisk: file.writesFailFrom = std::ssize(file.bytes) + script.faultAt; break;
        case Script::Fault::NoTruncation: file.truncationFails = true; break;
        case Script::Fault::LostSeek: file.seekIsLostAfter = script.faultAt; break;
        default: break;
    }
}

// The size of the audio comes from before the edits, while the tag's own size is the one after
// saving; together they must make up the whole file.
void CheckSaved(const APE::Tag& tag, const std::string& saved, const std::string& before, size_t audioSize) {
    Require(audioSize >= kSureAudioSize, "the tag begins behind the audio");
    Require(saved.compare(0, audioSize, before, 0, audioSize) == 0, "the bytes before the tag stay");
    Require(saved.size() == audioSize + tag.GetTagBytes(), "nothing but the tag follows the audio");
    if (!tag.GetTagField(0)) {
        Require(saved.size() == audioSize, "no items give no tag");
        return;
    }
    // A second tag on a separate file proves that the bytes alone carry the fields, not the state
    // of the first tag.
    MemoryFile file(saved);
    APE::Tag reread(file);
    Require(FieldsOf(reread) == FieldsOf(tag), "a saved tag reads back the same");
    Require(reread.GetTagBytes() == tag.GetTagBytes(), "a saved tag is found whole");
    Require(reread.Save() == Result::Success && file.bytes == saved, "a saved tag can be saved again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script;
    // The script takes 50 bytes: three edits of 16, the fault and its place. A shorter input
    // cannot fill it.
    if (size < sizeof script) return 0;
    // Copied, since the input has no alignment to rely on; all members are bytes, so any values
    // will do.
    std::memcpy(&script, data, sizeof script);
    const std::string before = std::string(kAudioSize, kAudioByte).append(data + sizeof script, data + size);

    MemoryFile file(before);
    file.position = kPosition;
    APE::Tag tag(file);
    Require(file.bytes == before && file.position == kPosition, "reading changes nothing");
    // Taken before the edits and the save, which change the size of the tag.
    const size_t audioSize = before.size() - tag.GetTagBytes();
    ReadEveryField(tag);

    for (const Script::Edit& edit : script.edits) Apply(edit, tag);
    Arm(script, file);
    if (tag.Save() == Result::Success) {
        CheckSaved(tag, file.bytes, before, audioSize);
    } else {
        // Whatever was written before the fault must have been undone.
        Require(file.bytes == before, "a failed save changes nothing");
    }
    return 0;
}
