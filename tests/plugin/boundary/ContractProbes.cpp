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

std::string g_lastCall;

void Note(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    g_lastCall = text;
}

std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (const wchar_t* c = text; c && *c; ++c) narrow += static_cast<char>(*c);
    return narrow;
}

/// Each operation answers with a value of its own, so that the caller sees that the result came back whole.
class ReaderProbe final : public VTDeletable<IVTReader> {
public:
    ~ReaderProbe() override { Note("destroyed"); }
    void Reserved1() override { Note("Reserved1"); }
    void Reserved2() override { Note("Reserved2"); }
    bool IsOpen() override { return Note("IsOpen"), true; }
    void Abort() override { Note("Abort"); }
    int Read(void* buffer, int bytes) override { return Note("Read(%p,%d)", buffer, bytes), 5; }
    int Write(const void* buffer, int bytes) override { return Note("Write(%p,%d)", buffer, bytes), 6; }
    int64_t GetSize() override { return Note("GetSize"), int64_t{7} << 40; }
    void Reserved8() override { Note("Reserved8"); }
    int64_t GetPosition() override { return Note("GetPosition"), -(int64_t{9} << 40); }
    void Seek(int64_t offset, SeekOrigin origin) override {
        Note("Seek(%lld,%d)", static_cast<long long>(offset), static_cast<int>(origin));
    }
    bool Truncate() override { return Note("Truncate"), true; }
    void Reserved12() override { Note("Reserved12"); }
    void Reserved13() override { Note("Reserved13"); }
    bool CanAbort() override { return Note("CanAbort"), true; }
    void Reserved15() override { Note("Reserved15"); }
    void Reserved16() override { Note("Reserved16"); }
    BSTR GetInfo(const wchar_t* name) override { return Note("GetInfo(%s)", Narrow(name).c_str()), nullptr; }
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
    bool IsFinished() override { return Note("IsFinished"), true; }
};

class ReaderFactoryProbe final : public IVTReaderFactory {
public:
    void Reserved0() override { Note("Reserved0"); }
    IVTReader* Open(const wchar_t* path, bool writable, int mode) override {
        Note("Open(%s,%d,%d)", Narrow(path).c_str(), writable, mode);
        return nullptr;
    }
};

class AudioInputProbe final : public VTDeletable<IVTAudioInput> {
public:
    ~AudioInputProbe() override { Note("destroyed"); }
    int Open(const wchar_t* path) override { return Note("Open(%s)", Narrow(path).c_str()), 11; }
    int GetInfo(InputInfo code, IVTDllString* out) override {
        return Note("GetInfo(%d,%p)", static_cast<int>(code), static_cast<void*>(out)), 12;
    }
    int SetInfo(InputOption code, const wchar_t* value) override {
        return Note("SetInfo(%d,%s)", static_cast<int>(code), Narrow(value).c_str()), 13;
    }
    int Command(InputCommand code) override { return Note("Command(%d)", static_cast<int>(code)), 14; }
    int Read(void* buffer, int bytes) override { return Note("Read(%p,%d)", buffer, bytes), 15; }
};

class AudioFileInfoProbe final : public VTDeletable<IVTAudioFileInfo> {
public:
    ~AudioFileInfoProbe() override { Note("destroyed"); }
    bool GetField(const wchar_t* name, IVTDllString* out) override {
        return Note("GetField(%s,%p)", Narrow(name).c_str(), static_cast<void*>(out)), true;
    }
    bool SetField(const wchar_t* name, const wchar_t* value) override {
        return Note("SetField(%s,%s)", Narrow(name).c_str(), Narrow(value).c_str()), true;
    }
    bool GetInfoText(IVTDllString* out) override { return Note("GetInfoText(%p)", static_cast<void*>(out)), true; }
    bool Open(const wchar_t* path) override { return Note("Open(%s)", Narrow(path).c_str()), true; }
    bool Close() override { return Note("Close"), true; }
    int Reserved() override { return Note("Reserved"), -1; }
};

class DllStringProbe final : public IVTDllString {
public:
    const wchar_t* GetText() override { return Note("GetText"), L"text"; }
    void SetText(const wchar_t* text, int length) override { Note("SetText(%s,%d)", Narrow(text).c_str(), length); }
    void Empty() override { Note("Empty"); }
    wchar_t* GetBuffer(int chars, bool keepContents) override {
        return Note("GetBuffer(%d,%d)", chars, keepContents), m_buffer;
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
    const std::string_view name = contract;
    if (name == "IVTReader") return static_cast<IVTReader*>(new ReaderProbe);
    if (name == "IVTReaderFactory") return static_cast<IVTReaderFactory*>(&factory);
    if (name == "IVTAudioInput") return static_cast<IVTAudioInput*>(new AudioInputProbe);
    if (name == "IVTAudioFileInfo") return static_cast<IVTAudioFileInfo*>(new AudioFileInfoProbe);
    if (name == "IVTDllString") return static_cast<IVTDllString*>(&text);
    return nullptr;
}

/// How the last probe operation was called, which is then forgotten.
extern "C" const char* TakeLastProbeCall() {
    static std::string taken;
    taken = std::exchange(g_lastCall, "nothing");
    return taken.c_str();
}
