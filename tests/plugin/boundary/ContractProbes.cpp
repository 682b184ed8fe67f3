// Objects of the host's contracts, made from our headers, whose every operation records how it was called. The raw
// side calls them through numbered slots only, so that a slot in the wrong place shows as the wrong record.

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/contracts/IVTAudioFileInfo.h"
#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/contracts/IVTReader.h"

namespace {

// One record shared by all probes: a later call replaces it, and TakeLastProbeCall hands it out
// and resets it.
std::string g_lastCall;

// The values pass through C variable arguments, so texts must come as char pointers and
// enumerations as integers. A pointer into a temporary string holds long enough, as the temporary
// lives until the calling statement ends. Longer records are cut to 255 characters.
void Note(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    g_lastCall = text;
}

/// Notes the call and gives the answer.
template <class Result>
Result Answer(Result result, const char* format, auto... values) {
    Note(format, values...);
    return result;
}

// Makes a text fit for %s. Null becomes an empty string, and as characters are merely cast to
// char, only ASCII is sure to come through unchanged.
std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (const wchar_t* c = text; c && *c; ++c) narrow += static_cast<char>(*c);
    return narrow;
}

/// Each operation answers with a value of its own, so that the caller sees that the result came back whole.
class ReaderProbe final : public VTDeletable<IVTReader> {
public:
    // The record is global, so it can still be read when the probe is gone.
    ~ReaderProbe() override { Note("destroyed"); }
    // The number in a reserved name is its slot. The slots follow from the interface's
    // declarations, not from the order in this class, so reordering these overrides cannot move
    // them.
    void Reserved1() override { Note("Reserved1"); }
    void Reserved2() override { Note("Reserved2"); }
    bool IsOpen() override { return Answer(true, "IsOpen"); }
    void Abort() override { Note("Abort"); }
    int Read(void* buffer, int bytes) override { return Answer(5, "Read(%p,%d)", buffer, bytes); }
    int Write(const void* buffer, int bytes) override { return Answer(6, "Write(%p,%d)", buffer, bytes); }
    // The low 32 bits are all zero, so a result cut to 32 bits would arrive as 0.
    int64_t GetSize() override { return Answer(int64_t{7} << 40, "GetSize"); }
    void Reserved8() override { Note("Reserved8"); }
    // Negative as well as wide, so that a lost sign or upper half shows.
    int64_t GetPosition() override { return Answer(-(int64_t{9} << 40), "GetPosition"); }
    void Seek(int64_t offset, SeekOrigin origin) override {
        // The casts match the format: int64_t need not be long long, and a scoped enumeration does
        // not turn into an int by itself.
        Note("Seek(%lld,%d)", static_cast<long long>(offset), static_cast<int>(origin));
    }
    bool Truncate() override { return Answer(true, "Truncate"); }
    void Reserved12() override { Note("Reserved12"); }
    void Reserved13() override { Note("Reserved13"); }
    bool CanAbort() override { return Answer(true, "CanAbort"); }
    void Reserved15() override { Note("Reserved15"); }
    void Reserved16() override { Note("Reserved16"); }
    BSTR GetInfo(const wchar_t* name) override { return Answer(nullptr, "GetInfo(%s)", Narrow(name).c_str()); }
    void SetTimeout(int milliseconds) override { Note("SetTimeout(%d)", milliseconds); }
    void SetRequestBody(const void* data, int length) override { Note("SetRequestBody(%p,%d)", data, length); }
    void SetInfo(const wchar_t* text) override { Note("SetInfo(%s)", Narrow(text).c_str()); }
    void SetProperty(const wchar_t* name, const wchar_t* value) override {
        Note("SetProperty(%s,%s)", Narrow(name).c_str(), Narrow(value).c_str());
    }
    void Reserved22() override { Note("Reserved22"); }
    void Configure(int option) override { Note("Configure(%d)", option); }
    void Reserved24() override { Note("Reserved24"); }
    void Reserved25() override { Note("Reserved25"); }
    void Reserved26() override { Note("Reserved26"); }
    void Reserved27() override { Note("Reserved27"); }
    bool IsFinished() override { return Answer(true, "IsFinished"); }
};

// Slot 0 is an ordinary operation here, not the destruction that the deletable contracts have
// there.
class ReaderFactoryProbe final : public IVTReaderFactory {
public:
    void Reserved0() override { Note("Reserved0"); }
    IVTReader* Open(const wchar_t* path, bool writable, int mode) override {
        // The bool is promoted to int on its way, so writable is recorded as 1 or 0.
        Note("Open(%s,%d,%d)", Narrow(path).c_str(), writable, mode);
        return nullptr;
    }
};

// The answers are ten plus the slot, from Open in slot 1 with 11 to Read in slot 5 with 15, so a
// wrong slot shows in the result as well as in the record.
class AudioInputProbe final : public VTDeletable<IVTAudioInput> {
public:
    ~AudioInputProbe() override { Note("destroyed"); }
    int Open(const wchar_t* path) override { return Answer(11, "Open(%s)", Narrow(path).c_str()); }
    int GetInfo(InputInfo code, IVTDllString* out) override {
        return Answer(12, "GetInfo(%d,%p)", static_cast<int>(code), static_cast<void*>(out));
    }
    int SetInfo(InputOption code, const wchar_t* value) override {
        return Answer(13, "SetInfo(%d,%s)", static_cast<int>(code), Narrow(value).c_str());
    }
    int Command(InputCommand code) override { return Answer(14, "Command(%d)", static_cast<int>(code)); }
    int Read(void* buffer, int bytes) override { return Answer(15, "Read(%p,%d)", buffer, bytes); }
};

// Five of the six operations answer true, so here it is the record that tells them apart.
class AudioFileInfoProbe final : public VTDeletable<IVTAudioFileInfo> {
public:
    ~AudioFileInfoProbe() override { Note("destroyed"); }
    bool GetField(const wchar_t* name, IVTDllString* out) override {
        return Answer(true, "GetField(%s,%p)", Narrow(name).c_str(), static_cast<void*>(out));
    }
    bool SetField(const wchar_t* name, const wchar_t* value) override {
        return Answer(true, "SetField(%s,%s)", Narrow(name).c_str(), Narrow(value).c_str());
    }
    bool GetInfoText(IVTDllString* out) override { return Answer(true, "GetInfoText(%p)", static_cast<void*>(out)); }
    bool Open(const wchar_t* path) override { return Answer(true, "Open(%s)", Narrow(path).c_str()); }
    bool Close() override { return Answer(true, "Close"); }
    int Reserved() override { return Answer(-1, "Reserved"); }
};

class DllStringProbe final : public IVTDllString {
public:
    const wchar_t* GetText() override { return Answer(L"text", "GetText"); }
    // Narrow reads up to the terminating null and not up to length, so the caller has to pass a
    // terminated text.
    void SetText(const wchar_t* text, int length) override { Note("SetText(%s,%d)", Narrow(text).c_str(), length); }
    void Empty() override { Note("Empty"); }
    // Hands out the same eight characters whatever number is asked for; a caller must not write
    // more than that.
    wchar_t* GetBuffer(int chars, bool keepContents) override {
        return Answer(m_buffer, "GetBuffer(%d,%d)", chars, keepContents);
    }
    void ReleaseBuffer(int length) override { Note("ReleaseBuffer(%d)", length); }

private:
    wchar_t m_buffer[8] = {};
};

}  // namespace

// The raw side declares these itself, as plain functions.

/// A new probe of the named contract; the factory and the string are not deletable and live as long as the program.
extern "C" void* CreateContractProbe(const char* contract) {
    static ReaderFactoryProbe factory;
    static DllStringProbe text;
    // The name must not be null, since building the view measures it.
    const std::string_view name = contract;
    // The cast to the interface comes before the conversion to void*, so that the raw side
    // receives the address where the interface's table begins. A pointer to the derived class need
    // not be the same address. The caller owns this probe and ends it through its destroying slot.
    if (name == "IVTReader") return static_cast<IVTReader*>(new ReaderProbe);
    if (name == "IVTReaderFactory") return static_cast<IVTReaderFactory*>(&factory);
    if (name == "IVTAudioInput") return static_cast<IVTAudioInput*>(new AudioInputProbe);
    if (name == "IVTAudioFileInfo") return static_cast<IVTAudioFileInfo*>(new AudioFileInfoProbe);
    if (name == "IVTDllString") return static_cast<IVTDllString*>(&text);
    // An unknown name gives null.
    return nullptr;
}

/// How the last probe operation was called, which is then forgotten.
extern "C" const char* TakeLastProbeCall() {
    // Static, so that the returned pointer stays valid after the return; the next call overwrites
    // what it points to.
    static std::string taken;
    // After this, a call that reaches no probe reads as "nothing" instead of repeating the record
    // before it.
    taken = std::exchange(g_lastCall, "nothing");
    return taken.c_str();
}
