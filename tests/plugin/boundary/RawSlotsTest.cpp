// The host's side of the contracts, as a program in C would see them: a table of plain functions behind the object's
// first pointer, each taking the object first. Nothing here comes from our headers, so that a slot that our headers
// put in another place than the host does fails a test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The probes of ContractProbes.cpp, made from our headers and seen from here only as addresses.
extern "C" void* CreateContractProbe(const char* contract);
// Read straight after each call through a slot, so that the text belongs to that call: the tests
// compare it with the method's name and the arguments as the probe received them.
extern "C" const char* TakeLastProbeCall();

namespace {

// The caller names only `Result`; the types of the arguments are deduced and become the signature
// of the call, which nothing checks against the callee. A literal therefore has to have the exact
// type of the parameter: `int64_t{-1}` for a 64-bit offset, `1u` for unsigned flags, while a wide
// literal arrives as `const wchar_t*`.
template <class Result, class... Arguments>
Result CallSlot(void* object, int slot, Arguments... arguments) {
    // The object's first word is the address of its table, and each entry of the table is the
    // address of one function.
    void* const* table = *static_cast<void* const* const*>(object);
    // On 64-bit Windows a member function takes its object as a hidden first argument in the
    // ordinary calling convention, so the type of a plain function fits it.
    return reinterpret_cast<Result (*)(void*, Arguments...)>(table[slot])(object, arguments...);
}

/// How the probes print a pointer.
std::string Address(const void* pointer) {
    // Room for `0x`, the 16 digits of a 64-bit address and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

// One call and what it must leave behind. A slot may have several rows with different arguments,
// as slot 10 of the reader has.
struct SlotCase {
    int slot;
    std::string expected;
    // Makes the call and checks its result where that matters. It is a plain function pointer, so
    // a lambda given here cannot capture anything; that is why the buffer is a global.
    void (*call)(void* object, int slot);
};

// Makes the calls in the order of the rows and goes on after a mismatch, so one run shows every
// slot that is out of place. The destructor's slot must not be among the rows, because the later
// ones use the same object.
void ExpectSlots(const char* contract, void* object, const std::vector<SlotCase>& cases) {
    for (const SlotCase& row : cases) {
        row.call(object, row.slot);
        // `expected` is a string, so this compares the characters and not two addresses.
        EXPECT_EQ(TakeLastProbeCall(), row.expected) << contract << " slot " << row.slot;
    }
}

/// Slot 0, one slot as Microsoft's compiler lays out a virtual destructor: it destroys, and frees with bit 0.
void ExpectDestroyedThroughSlotZero(void* object) {
    // The argument 1 has bit 0 set, so the memory goes too. The object must not be touched after
    // this, which makes it the last step of a test.
    EXPECT_EQ(CallSlot<void*>(object, 0, 1u), nullptr);
    // Read when the object is already gone, so the probe has to keep this text outside the object.
    EXPECT_STREQ(TakeLastProbeCall(), "destroyed");
}

// Only its address counts, as it appears in the expected texts; no test looks at its bytes.
char g_buffer[16];
const std::string kBuffer = Address(g_buffer);

// For rows without arguments whose result needs no check. An instance such as `Call<void>` fits
// `SlotCase::call` as it stands.
template <class Result>
void Call(void* object, int slot) {
    CallSlot<Result>(object, slot);
}

// Covers slots 1 to 28 without a gap. Several results carry the number of their slot: Read answers
// 5, Write 6, GetSize 7 << 40 and GetPosition -(9 << 40). The last two do not fit in 32 bits, so a
// size or position cut to an int would show, and so would a lost sign. Seek does the same for an
// argument: 1 << 40 must arrive as 1099511627776.
TEST(ContractSlots, Reader) {
    void* reader = CreateContractProbe("IVTReader");
    // Ends the test here, since a call through a null object would crash the whole program.
    ASSERT_NE(reader, nullptr);
    ExpectSlots("IVTReader", reader,
                {
                    {1, "Reserved1", Call<void>},
                    {2, "Reserved2", Call<void>},
                    {3, "IsOpen", [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s)); }},
                    {4, "Abort", Call<void>},
                    {5, "Read(" + kBuffer + ",16)",
                     [](void* o, int s) { EXPECT_EQ(CallSlot<int>(o, s, static_cast<void*>(g_buffer), 16), 5); }},
                    {6, "Write(" + kBuffer + ",3)",
                     [](void* o, int s) { EXPECT_EQ(CallSlot<int>(o, s, static_cast<const void*>(g_buffer), 3), 6); }},
                    {7, "GetSize", [](void* o, int s) { EXPECT_EQ(CallSlot<int64_t>(o, s), int64_t{7} << 40); }},
                    {8, "Reserved8", Call<void>},
                    {9, "GetPosition", [](void* o, int s) { EXPECT_EQ(CallSlot<int64_t>(o, s), -(int64_t{9} << 40)); }},
                    {10, "Seek(-1,1)", [](void* o, int s) { CallSlot<void>(o, s, int64_t{-1}, 1); }},
                    {10, "Seek(1099511627776,2)", [](void* o, int s) { CallSlot<void>(o, s, int64_t{1} << 40, 2); }},
                    {11, "Truncate", [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s)); }},
                    {12, "Reserved12", Call<void>},
                    {13, "Reserved13", Call<void>},
                    {14, "CanAbort", [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s)); }},
                    {15, "Reserved15", Call<void>},
                    {16, "Reserved16", Call<void>},
                    {17, "GetInfo(Content-Type)",
                     [](void* o, int s) { EXPECT_EQ(CallSlot<void*>(o, s, L"Content-Type"), nullptr); }},
                    {18, "SetTimeout(2500)", [](void* o, int s) { CallSlot<void>(o, s, 2500); }},
                    {19, "SetRequestBody(" + kBuffer + ",4)",
                     [](void* o, int s) { CallSlot<void>(o, s, static_cast<const void*>(g_buffer), 4); }},
                    {20, "SetInfo(info)", [](void* o, int s) { CallSlot<void>(o, s, L"info"); }},
                    {21, "SetProperty(READ_ONLY,1)", [](void* o, int s) { CallSlot<void>(o, s, L"READ_ONLY", L"1"); }},
                    {22, "Reserved22", Call<void>},
                    {23, "Configure(0)", [](void* o, int s) { CallSlot<void>(o, s, 0); }},
                    {24, "Reserved24", Call<void>},
                    {25, "Reserved25", Call<void>},
                    {26, "Reserved26", Call<void>},
                    {27, "Reserved27", Call<void>},
                    {28, "IsFinished", [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s)); }},
                });
    // Comes last, as the rows above need the object alive.
    ExpectDestroyedThroughSlotZero(reader);
}

// Slot 0 is an ordinary method here. A virtual destructor added to the contract would push Open
// from slot 1 to slot 2, and these rows would fail. The two Open rows differ in every argument, so
// a value that is fixed or mixed up on the way shows.
TEST(ContractSlots, ReaderFactoryHasNoDestructorSlot) {
    void* factory = CreateContractProbe("IVTReaderFactory");
    ASSERT_NE(factory, nullptr);
    ExpectSlots("IVTReaderFactory", factory,
                {
                    {0, "Reserved0", Call<void>},
                    {1, "Open(C:\\a.wv,1,-1)",
                     [](void* o, int s) { EXPECT_EQ(CallSlot<void*>(o, s, L"C:\\a.wv", true, -1), nullptr); }},
                    {1, "Open(C:\\a.wvc,0,7)", [](void* o, int s) { CallSlot<void*>(o, s, L"C:\\a.wvc", false, 7); }},
                });
}

// Each result is ten more than its slot, 11 for slot 1 up to 15 for slot 5, so an answer from a
// neighbouring slot cannot pass for the right one.
TEST(ContractSlots, AudioInput) {
    void* input = CreateContractProbe("IVTAudioInput");
    ASSERT_NE(input, nullptr);
    ExpectSlots("IVTAudioInput", input,
                {
                    {1, "Open(C:\\a.wv)", [](void* o, int s) { EXPECT_EQ(CallSlot<int>(o, s, L"C:\\a.wv"), 11); }},
                    {2, "GetInfo(30," + kBuffer + ")",
                     [](void* o, int s) { EXPECT_EQ(CallSlot<int>(o, s, 30, static_cast<void*>(g_buffer)), 12); }},
                    {3, "SetInfo(3,1500)", [](void* o, int s) { EXPECT_EQ(CallSlot<int>(o, s, 3, L"1500"), 13); }},
                    {4, "Command(2)", [](void* o, int s) { EXPECT_EQ(CallSlot<int>(o, s, 2), 14); }},
                    {5, "Read(" + kBuffer + ",16)",
                     [](void* o, int s) { EXPECT_EQ(CallSlot<int>(o, s, static_cast<void*>(g_buffer), 16), 15); }},
                });
    ExpectDestroyedThroughSlotZero(input);
}

// Slots 1 to 5 all answer true, so here it is the recorded text that tells them apart; slot 6
// answers an int, -1.
TEST(ContractSlots, AudioFileInfo) {
    void* info = CreateContractProbe("IVTAudioFileInfo");
    ASSERT_NE(info, nullptr);
    ExpectSlots(
        "IVTAudioFileInfo", info,
        {
            {1, "GetField(Artist," + kBuffer + ")",
             [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s, L"Artist", static_cast<void*>(g_buffer))); }},
            {2, "SetField(Title,Song)", [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s, L"Title", L"Song")); }},
            {3, "GetInfoText(" + kBuffer + ")",
             [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s, static_cast<void*>(g_buffer))); }},
            {4, "Open(C:\\a.wv)", [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s, L"C:\\a.wv")); }},
            {5, "Close", [](void* o, int s) { EXPECT_TRUE(CallSlot<bool>(o, s)); }},
            {6, "Reserved", [](void* o, int s) { EXPECT_EQ(CallSlot<int>(o, s), -1); }},
        });
    ExpectDestroyedThroughSlotZero(info);
}

// The methods start at slot 0, with no destructor before them. The lengths of -1 must reach the
// probe unchanged, and of GetBuffer's result only that it is not null is checked.
TEST(ContractSlots, DllStringHasNoDestructorSlot) {
    void* text = CreateContractProbe("IVTDllString");
    ASSERT_NE(text, nullptr);
    ExpectSlots(
        "IVTDllString", text,
        {
            {0, "GetText", [](void* o, int s) { EXPECT_STREQ(CallSlot<const wchar_t*>(o, s), L"text"); }},
            {1, "SetText(abc,-1)", [](void* o, int s) { CallSlot<void>(o, s, L"abc", -1); }},
            {2, "Empty", Call<void>},
            {3, "GetBuffer(7,1)", [](void* o, int s) { EXPECT_NE(CallSlot<wchar_t*>(o, s, 7, true), nullptr); }},
            {4, "ReleaseBuffer(-1)", [](void* o, int s) { CallSlot<void>(o, s, -1); }},
        });
}

}  // namespace
