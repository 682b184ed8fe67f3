// The plug-in driven by a host in the manner of C: its reader factory and readers are tables of plain functions, and it
// calls the input source through the slot numbers of the contract. Nothing here comes from our headers; this file
// stands for a program that only has Windows' own.

#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Slots 0 to 28. A table shorter than the contract would let a call run past its end.
constexpr int kReaderSlots = 29;
constexpr int kFactorySlots = 2;

// Slots of the reader.
constexpr int kDestroy = 0, kIsOpen = 3, kAbort = 4, kRead = 5, kWrite = 6, kGetSize = 7, kGetPosition = 9, kSeek = 10,
              kTruncate = 11, kCanAbort = 14, kConfigure = 23;
// Slots of the input source.
constexpr int kInputOpen = 1, kInputGetInfo = 2, kInputSetInfo = 3, kInputCommand = 4, kInputRead = 5;
// Slots of the file information.
constexpr int kInfoGetField = 1, kInfoSetField = 2, kInfoGetInfoText = 3, kInfoOpen = 4, kInfoClose = 5,
              kInfoReserved = 6;
// Slots of the string that the host lends.
constexpr int kStringSlots = 5, kSetText = 1;

constexpr int kInfoPluginName = 2;
constexpr int kOptionOpenMode = 33;
constexpr int kCommandAbort = 2;
// Must be a code that the plug-in does not know, as the test expects it to be refused with -1.
constexpr int kUnknownOption = 99;

struct RawHost;

/// An object as a compiler lays it out: the table first.
struct RawReader {
    // Has to stay the first member, and the struct must not gain virtual functions, which would
    // put a hidden pointer in front of it.
    void* const* table = nullptr;
    RawHost* host = nullptr;
    bool open = false;
    std::vector<uint8_t> bytes = {};
    int64_t position = 0;
    // In the order of the calls, so that the last entry tells what happened last.
    std::vector<std::string> calls = {};
    // Counts calls of Destroy, which leaves the object alive so that the tests can still inspect
    // it.
    int destroyed = 0;
};

struct RawFactory {
    void* const* table;
    RawHost* host;
};

struct RawString {
    void* const* table = nullptr;
    std::wstring text = {};
};

struct RawHost {
    /// What the first file holds; every later one is missing.
    std::vector<uint8_t> mainBytes = std::vector<uint8_t>(4096, 'x');
    // Owned by the host and deleted in TearDown. Whether it is empty also decides if the next file
    // opened is the main one.
    std::vector<RawReader*> readers;
    // Entries have the form path,writable,mode, for example C:\music\song.wv,0,-1.
    std::vector<std::string> opened;
    // Slot numbers of the reader, or -1 for the factory's reserved slot.
    std::vector<int> unexpectedSlots;
};

// Every slot that the plug-in has no business calling records its number.
template <int Slot>
intptr_t UnexpectedSlot(RawReader* self) {
    // A plain function cannot tell through which slot it was reached, so the number is built into
    // an instance per slot.
    self->host->unexpectedSlots.push_back(Slot);
    return 0;
}

// Bit 0 of the flags asks for the memory to be freed as well. The request is recorded but not
// carried out, since the tests look at the reader afterwards.
void* Destroy(RawReader* self, unsigned flags) {
    ++self->destroyed;
    self->calls.push_back("Destroy(" + std::to_string(flags) + ")");
    return nullptr;
}
bool IsOpen(RawReader* self) {
    self->calls.push_back("IsOpen");
    return self->open;
}
void Abort(RawReader* self) {
    self->calls.push_back("Abort");
}
int Read(RawReader* self, void* buffer, int bytes) {
    self->calls.push_back("Read");
    // Negative when a seek went past the end, which the clamp below turns into a count of 0. With
    // 4096 bytes and position 4090, a request for 10 yields 6, and the next one 0.
    const int64_t left = static_cast<int64_t>(self->bytes.size()) - self->position;
    const int count = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(bytes, left)));
    if (count > 0) std::memcpy(buffer, self->bytes.data() + self->position, static_cast<size_t>(count));
    self->position += count;
    return count;
}
/// A disk that is full.
int Write(RawReader* self, const void*, int) {
    self->calls.push_back("Write");
    // The bytes stay untouched, so a test can compare them with the original after a failed save.
    return -1;
}
int64_t GetSize(RawReader* self) {
    self->calls.push_back("GetSize");
    return static_cast<int64_t>(self->bytes.size());
}
int64_t GetPosition(RawReader* self) {
    self->calls.push_back("GetPosition");
    return self->position;
}
void Seek(RawReader* self, int64_t offset, int origin) {
    self->calls.push_back("Seek");
    // Origin 0 counts from the start, 1 from the position, 2 from the end: -128 from the end of
    // 4096 bytes gives 3968. An unknown origin or a target before the start leaves the position
    // alone, while one behind the end is accepted.
    const int64_t base = origin == 0 ? 0 : origin == 1 ? self->position : static_cast<int64_t>(self->bytes.size());
    if (origin >= 0 && origin <= 2 && base + offset >= 0) self->position = base + offset;
}
bool Truncate(RawReader* self) {
    self->calls.push_back("Truncate");
    // The minimum keeps a position behind the end from growing the file.
    self->bytes.resize(static_cast<size_t>(std::min<int64_t>(self->position, std::ssize(self->bytes))));
    return true;
}
bool CanAbort(RawReader* self) {
    self->calls.push_back("CanAbort");
    return true;
}
void Configure(RawReader* self, int option) {
    self->calls.push_back("Configure(" + std::to_string(option) + ")");
}

// Expands into UnexpectedSlot<0>, UnexpectedSlot<1> and so on, so that an entry's index equals the
// number it records.
template <size_t... Slots>
std::vector<void*> UnexpectedTable(std::index_sequence<Slots...>) {
    return {reinterpret_cast<void*>(&UnexpectedSlot<Slots>)...};
}

const std::vector<void*>& ReaderTable() {
    // Built once and kept until the program ends, because readers hold a bare pointer to its data.
    static const std::vector<void*> table = [] {
        // The table is first filled with recorders and then overwritten where a function is known.
        // A slot left out of the list is thus still callable and reports itself.
        std::vector<void*> slots = UnexpectedTable(std::make_index_sequence<kReaderSlots>());
        const std::pair<int, void*> known[] = {
            {kDestroy, reinterpret_cast<void*>(&Destroy)},
            {kIsOpen, reinterpret_cast<void*>(&IsOpen)},
            {kAbort, reinterpret_cast<void*>(&Abort)},
            {kRead, reinterpret_cast<void*>(&Read)},
            {kWrite, reinterpret_cast<void*>(&Write)},
            {kGetSize, reinterpret_cast<void*>(&GetSize)},
            {kGetPosition, reinterpret_cast<void*>(&GetPosition)},
            {kSeek, reinterpret_cast<void*>(&Seek)},
            {kTruncate, reinterpret_cast<void*>(&Truncate)},
            {kCanAbort, reinterpret_cast<void*>(&CanAbort)},
            {kConfigure, reinterpret_cast<void*>(&Configure)},
        };
        for (const auto& [slot, function] : known) slots[slot] = function;
        return slots;
    }();
    return table;
}

/// Opens the main file; every other file is missing.
void* FactoryOpen(RawFactory* self, const wchar_t* path, bool writable, int mode) {
    std::string narrow;
    for (const wchar_t* c = path; *c; ++c) narrow += static_cast<char>(*c);
    self->host->opened.push_back(narrow + "," + std::to_string(writable) + "," + std::to_string(mode));

    // The open flag is taken before the reader joins the list, so the first one sees an empty
    // list. A missing file also gets a reader, one whose IsOpen answers false, and not null.
    auto* reader =
        new RawReader{.table = ReaderTable().data(), .host = self->host, .open = self->host->readers.empty()};
    // A copy, so that changes through the reader leave mainBytes as the reference to compare with.
    if (reader->open) reader->bytes = self->host->mainBytes;
    self->host->readers.push_back(reader);
    return reader;
}

intptr_t FactoryReserved(RawFactory* self) {
    self->host->unexpectedSlots.push_back(-1);
    return 0;
}

// The order is the contract: slot 0 is reserved, slot 1 opens.
void* const kFactoryTable[kFactorySlots] = {reinterpret_cast<void*>(&FactoryReserved),
                                            reinterpret_cast<void*>(&FactoryOpen)};

const wchar_t* StringGetText(RawString* self) {
    return self->text.c_str();
}
void StringSetText(RawString* self, const wchar_t* text, int length) {
    // A negative length means a terminated text, where null counts as empty; otherwise exactly
    // length characters are taken, nulls included.
    self->text = length < 0 ? std::wstring(text ? text : L"") : std::wstring(text, static_cast<size_t>(length));
}
void StringEmpty(RawString* self) {
    self->text.clear();
}
wchar_t* StringGetBuffer(RawString* self, int chars, bool) {
    // Resizing keeps the old contents up to the new size, whichever way the flag asks. The pointer
    // holds until the text changes again.
    self->text.resize(static_cast<size_t>(chars));
    return self->text.data();
}
void StringReleaseBuffer(RawString* self, int length) {
    // A negative length cuts the text at its first null, which the string's own terminator
    // guarantees to exist.
    self->text.resize(length < 0 ? std::wcslen(self->text.c_str()) : static_cast<size_t>(length));
}

void* const kStringTable[kStringSlots] = {
    reinterpret_cast<void*>(&StringGetText), reinterpret_cast<void*>(&StringSetText),
    reinterpret_cast<void*>(&StringEmpty), reinterpret_cast<void*>(&StringGetBuffer),
    reinterpret_cast<void*>(&StringReleaseBuffer)};

// Calls a virtual function without its class: the object's first word leads to the table, and the
// object itself is passed as the first argument, as on 64-bit Windows. The argument types are
// deduced and become the signature, so callers must pass the exact types, hence casts such as
// static_cast<void*>(&name) and the unsigned 1u.
template <class Result, class... Arguments>
Result CallSlot(void* object, int slot, Arguments... arguments) {
    void* const* table = *static_cast<void* const* const*>(object);
    return reinterpret_cast<Result (*)(void*, Arguments...)>(table[slot])(object, arguments...);
}

bool Contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class RawHostTest : public testing::Test {
protected:
    void SetUp() override {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path);
        // Keeps the backslash, so that the plug-in is loaded from the test program's own folder
        // whatever the current directory is.
        folder.resize(folder.find_last_of(L'\\') + 1);
        m_plugin = LoadLibraryW((folder + L"in_corvel.dll").c_str());
        ASSERT_NE(m_plugin, nullptr) << GetLastError();
    }
    void TearDown() override {
        // Only now are the readers freed, after the test has read their records.
        for (RawReader* reader : m_host.readers) delete reader;
        // TearDown also runs when SetUp has failed, and then there may be no library to free.
        if (m_plugin) FreeLibrary(m_plugin);
    }

    HMODULE m_plugin = nullptr;
    RawHost m_host;
};

TEST_F(RawHostTest, InputSourceCallsItsHostAndIsCalledThroughTheContractsSlots) {
    using GetInputSource = void*(void* factory);
    auto* getInputSource =
        reinterpret_cast<GetInputSource*>(reinterpret_cast<void*>(GetProcAddress(m_plugin, "GetInputSource")));
    if (!getInputSource) GTEST_SKIP() << "in_corvel.dll does not export GetInputSource yet";

    RawFactory factory{.table = kFactoryTable, .host = &m_host};
    void* input = getInputSource(&factory);
    ASSERT_NE(input, nullptr);

    // The text -1 reappears as the mode in the record of the opened file below.
    EXPECT_EQ(CallSlot<int>(input, kInputSetInfo, kOptionOpenMode, L"-1"), 0);
    EXPECT_EQ(CallSlot<int>(input, kInputSetInfo, kUnknownOption, L"1"), -1);
    // Not WavPack: the open fails, but only after the plug-in has opened, asked and read its reader.
    EXPECT_EQ(CallSlot<int>(input, kInputOpen, L"C:\\music\\song.wv"), -1);
    ASSERT_FALSE(m_host.readers.empty());
    EXPECT_EQ(m_host.opened.front(), "C:\\music\\song.wv,0,-1");
    // Stays valid to the end of the test, even after the plug-in has destroyed the reader, as the
    // host keeps the object.
    const RawReader& main = *m_host.readers.front();
    EXPECT_TRUE(Contains(main.calls, "Configure(0)"));
    EXPECT_TRUE(Contains(main.calls, "IsOpen"));
    EXPECT_TRUE(Contains(main.calls, "Read"));

    RawString name{.table = kStringTable};
    EXPECT_EQ(CallSlot<int>(input, kInputGetInfo, kInfoPluginName, static_cast<void*>(&name)), 0);
    EXPECT_EQ(name.text, L"WavPack input plug-in");
    char buffer[64];
    // Nothing was opened successfully, so there is nothing to decode.
    EXPECT_EQ(CallSlot<int>(input, kInputRead, static_cast<void*>(buffer), static_cast<int>(sizeof buffer)), -1);
    EXPECT_EQ(CallSlot<int>(input, kInputCommand, kCommandAbort), 0);
    // The command has to reach the reader even though the open failed.
    EXPECT_TRUE(Contains(main.calls, "Abort"));

    // Slot 0 with bit 0: the host's delete.
    CallSlot<void*>(input, 0, 1u);
    // Covers readers of missing files too: they must be destroyed exactly once, and with no call
    // after that.
    for (const RawReader* reader : m_host.readers) {
        EXPECT_EQ(reader->destroyed, 1);
        EXPECT_EQ(reader->calls.back(), "Destroy(1)");
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_host.unexpectedSlots.empty()) << "first unexpected slot: " << m_host.unexpectedSlots.front();
}

TEST_F(RawHostTest, FileInfoCallsItsHostAndIsCalledThroughTheContractsSlots) {
    using GetFileInfo = int(void* factory, void** out);
    auto* getFileInfo =
        reinterpret_cast<GetFileInfo*>(reinterpret_cast<void*>(GetProcAddress(m_plugin, "GetFileInfo")));
    ASSERT_NE(getFileInfo, nullptr);
    // A WavPack file of one frame, made at test time.
    std::ifstream file("oneframe.wv", std::ios::binary);
    // Must come before the open, because the reader copies these bytes when it is made.
    m_host.mainBytes.assign(std::istreambuf_iterator<char>(file), {});
    // Also catches a file that could not be opened, which reads as empty; the path is relative to
    // the current directory.
    ASSERT_FALSE(m_host.mainBytes.empty());

    RawFactory factory{.table = kFactoryTable, .host = &m_host};
    void* info = nullptr;
    ASSERT_EQ(getFileInfo(&factory, &info), 1);
    ASSERT_NE(info, nullptr);

    EXPECT_TRUE(CallSlot<bool>(info, kInfoOpen, L"C:\\music\\song.wv;2"));
    // The ;2 is gone from the path, and the file beside it with a c added is asked for as well.
    // Comparing the whole list shows that no other file was tried.
    const std::vector<std::string> opened = {"C:\\music\\song.wv,1,-1", "C:\\music\\song.wvc,1,-1"};
    EXPECT_EQ(m_host.opened, opened);
    RawString text{.table = kStringTable};
    EXPECT_TRUE(CallSlot<bool>(info, kInfoGetField, L"channels", static_cast<void*>(&text)));
    EXPECT_EQ(text.text, L"2");
    EXPECT_TRUE(CallSlot<bool>(info, kInfoGetInfoText, static_cast<void*>(&text)));
    EXPECT_TRUE(text.text.starts_with(L"Wavpack (Lossless)\n")) << text.text.substr(0, 40);
    EXPECT_TRUE(CallSlot<bool>(info, kInfoSetField, L"Name", L"Song"));
    // Read back before anything is saved, so the value comes from the plug-in's memory and not
    // from the disk.
    EXPECT_TRUE(CallSlot<bool>(info, kInfoGetField, L"Name", static_cast<void*>(&text)));
    EXPECT_EQ(text.text, L"Song");
    EXPECT_EQ(CallSlot<int>(info, kInfoReserved), -1);

    // The disk is full: the save fails, and nothing of the tag stays behind.
    EXPECT_FALSE(CallSlot<bool>(info, kInfoClose));
    ASSERT_FALSE(m_host.readers.empty());
    EXPECT_TRUE(Contains(m_host.readers.front()->calls, "Write"));
    EXPECT_TRUE(m_host.readers.front()->bytes == m_host.mainBytes);
    // After Close the field set above is no longer available, whether or not it was saved.
    EXPECT_FALSE(CallSlot<bool>(info, kInfoGetField, L"Name", static_cast<void*>(&text)));

    CallSlot<void*>(info, 0, 1u);
    for (const RawReader* reader : m_host.readers) {
        EXPECT_EQ(reader->destroyed, 1);
        EXPECT_EQ(reader->calls.back(), "Destroy(1)");
    }
    EXPECT_TRUE(m_host.unexpectedSlots.empty()) << "first unexpected slot: " << m_host.unexpectedSlots.front();
}

}  // namespace
