/*
 * Checks the helpers that carry texts, bytes, pointers and locks across a module boundary. The
 * string and byte adapters wrap a target owned by the test; calls go in through the interface, and
 * the results are read back from the target, including its storage, capacity and reference count.
 * The remaining tests cover the pointer holder, the scoped lock and the freeing of a BSTR, mostly
 * at their edges: null, empty, repeated and nested use. Counters of destroyed objects and live
 * allocations show whether ownership was honoured.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "foundation/containers/VTByteBuffer.h"
#include "foundation/containers/VTDllBuffer.h"
#include "foundation/containers/VTPtrHolder.h"
#include "foundation/containers/VTScopedLock.h"
#include "foundation/text/Bstr.h"
#include "foundation/text/VTDllString.h"
#include "tests/foundation/text/StringInternals.h"
#include "tests/support/CheckedHeap.h"
#include "tests/support/StringPrinter.h"

namespace {

/// Reaches the adapters through their interfaces, as another module does.
IVTDllString& AsSeenByAnotherModule(VTDllString& adapter) {
    // The conversion to the interface makes the calls that follow virtual ones, with no use of the
    // adapter's own type.
    return adapter;
}
IVTDllBuffer& AsSeenByAnotherModule(VTDllBuffer& adapter) {
    return adapter;
}

TEST(VTDllString, FillsItsTargetThroughABuffer) {
    VTString target = L"old text";
    VTDllString adapter(target);
    IVTDllString& text = AsSeenByAnotherModule(adapter);

    wchar_t* buffer = text.GetBuffer(100, /*keepContents=*/false);
    // Between GetBuffer and ReleaseBuffer the text is marked as locked, since outside code is
    // writing into its storage.
    EXPECT_TRUE(HeaderOf(target).IsLocked());
    std::wcscpy(buffer, L"abc");
    // A length of -1 has the text measured up to its terminator, here 3 for "abc". The reference
    // count of 1 below shows that the lock is gone again.
    text.ReleaseBuffer(-1);
    EXPECT_EQ(target, L"abc");
    EXPECT_EQ(HeaderOf(target).refCount, 1);
    // Room for 100 characters needs 101 places, one of them for the terminator.
    EXPECT_GE(HeaderOf(target).capacity, 101);

    text.GetBuffer(3, /*keepContents=*/true);
    // A given length wins over the terminator: "abc" is cut to "ab".
    text.ReleaseBuffer(2);
    EXPECT_EQ(target, L"ab");
    EXPECT_EQ(HeaderOf(target).refCount, 1);
}

TEST(VTDllString, ReleasingAnUnlockedTextLeavesItsSharing) {
    VTString target = L"shared";
    const VTString copy = target;
    VTDllString adapter(target);
    // No GetBuffer came before, so there is nothing to unlock. The release must neither split the
    // shared text nor reset its count of 2, or the copy would lose its hold on it.
    AsSeenByAnotherModule(adapter).ReleaseBuffer(-1);
    EXPECT_EQ(HeaderOf(target).refCount, 2);
    EXPECT_TRUE(ShareText(target, copy));
}

TEST(VTDllString, SetsTextsOfAGivenOrMeasuredLength) {
    VTString target = L"x";
    VTDllString adapter(target);
    IVTDllString& text = AsSeenByAnotherModule(adapter);
    // Only the first three characters are taken, although the source goes on.
    text.SetText(L"abcdef", 3);
    EXPECT_EQ(target, L"abc");
    text.SetText(L"whole", -1);
    EXPECT_EQ(target, L"whole");
    EXPECT_STREQ(text.GetText(), L"whole");
    text.SetText(nullptr, -1);
    EXPECT_EQ(target, L"");
    // Even after a null text the adapter hands out a readable empty string, so callers need no
    // null check.
    EXPECT_NE(text.GetText(), nullptr);
    text.SetText(L"again", -1);
    text.Empty();
    EXPECT_EQ(target, L"");
}

class ByteBufferTest : public testing::Test {
protected:
    /// Ten bytes 0 to 9, in storage of exactly ten.
    static VTByteBuffer TenBytes() {
        VTByteBuffer buffer;
        // In an empty buffer the first added byte is the start of the storage, so the returned
        // pointer can be indexed from 0.
        uint8_t* bytes = buffer.Grow(10);
        for (uint8_t i = 0; i < 10; ++i) bytes[i] = i;
        return buffer;
    }
};

TEST_F(ByteBufferTest, SetSizeShrinksInPlaceAndGrowsExactly) {
    VTByteBuffer target = TenBytes();
    VTDllBuffer adapter(target);
    IVTDllBuffer& buffer = AsSeenByAnotherModule(adapter);
    const uint8_t* storage = buffer.GetData();

    // A negative size counts as zero. In both cases the storage stays, so its address does not
    // change.
    for (const int64_t size : {0, -5}) {
        buffer.SetSize(size);
        EXPECT_EQ(buffer.GetSize(), 0);
        EXPECT_EQ(buffer.GetData(), storage);
    }
    // Growing back from 0 to 4 fits the ten bytes still held, so nothing is moved or cleared and
    // byte 3 still has its old value 3.
    buffer.SetSize(4);
    EXPECT_EQ(buffer.GetSize(), 4);
    EXPECT_EQ(buffer.GetData(), storage);
    EXPECT_EQ(buffer.GetData()[3], 3);

    VTByteBuffer full = TenBytes();
    VTDllBuffer fullAdapter(full);
    // Twenty bytes do not fit into ten, so the storage grows, to exactly 20, and the old bytes
    // come along.
    AsSeenByAnotherModule(fullAdapter).SetSize(20);
    EXPECT_EQ(full.GetSize(), 20);
    EXPECT_EQ(full.GetCapacity(), 20);
    EXPECT_EQ(full.GetData()[9], 9);
}

TEST_F(ByteBufferTest, HasNoDataWithoutStorage) {
    VTByteBuffer target;
    VTDllBuffer adapter(target);
    EXPECT_EQ(AsSeenByAnotherModule(adapter).GetData(), nullptr);
    EXPECT_EQ(AsSeenByAnotherModule(adapter).GetSize(), 0);
}

TEST_F(ByteBufferTest, GrowReturnsTheFirstAddedByte) {
    VTByteBuffer buffer = TenBytes();
    // A negative count adds nothing. The result is the end of the data, not null, because null
    // means failure.
    EXPECT_EQ(buffer.Grow(-3), buffer.GetData() + 10);
    EXPECT_EQ(buffer.GetSize(), 10);

    uint8_t* added = buffer.Grow(5, /*zeroFill=*/true, /*growBy=*/100);
    EXPECT_EQ(added, buffer.GetData() + 10);
    EXPECT_EQ(buffer.GetSize(), 15);
    // The step of 100 is larger than the 5 bytes needed, so the capacity becomes 10 + 100 = 110
    // while the size is 15.
    EXPECT_EQ(buffer.GetCapacity(), 110);
    EXPECT_EQ(std::vector<uint8_t>(added, added + 5), std::vector<uint8_t>(5, 0));
    EXPECT_EQ(buffer.GetData()[9], 9);

    // Reserved only: the caller sets the size itself.
    buffer.Grow(200, /*zeroFill=*/false, /*growBy=*/0, /*setSize=*/false);
    EXPECT_EQ(buffer.GetSize(), 15);
    // 15 used bytes plus 200 reserved ones make 215, which is more than the 110 at hand. With a
    // step of 0 nothing is added on top.
    EXPECT_EQ(buffer.GetCapacity(), 215);
}

TEST_F(ByteBufferTest, GrowFailsWithoutChangeWhenMemoryRunsOut) {
    VTByteBuffer buffer = TenBytes();
    const uint8_t* storage = buffer.GetData();
    {
        // Allocations fail until the end of this block, so the state is compared after it.
        const ScopedOutOfMemory exhausted;
        EXPECT_EQ(buffer.Grow(1), nullptr);
        VTDllBuffer adapter(buffer);
        AsSeenByAnotherModule(adapter).SetSize(50);
    }
    EXPECT_EQ(buffer.GetData(), storage);
    EXPECT_EQ(buffer.GetSize(), 10);
    EXPECT_EQ(buffer.GetCapacity(), 10);
    // The sum of 10 and INT64_MAX does not fit a signed 64-bit number, so this must fail even with
    // memory available.
    EXPECT_EQ(buffer.Grow(INT64_MAX), nullptr);
    EXPECT_EQ(buffer.GetSize(), 10);
}

TEST_F(ByteBufferTest, FindsTheFirstOccurrenceOfAPattern) {
    VTByteBuffer buffer = TenBytes();
    buffer.Grow(10);
    // The buffer now holds 0 to 9 twice, so patterns from the first run also occur ten bytes later
    // and the lower index must win.
    for (uint8_t i = 0; i < 10; ++i) buffer.GetData()[10 + i] = i;

    std::vector<uint8_t> all(10);
    for (uint8_t i = 0; i < 10; ++i) all[i] = i;
    // Runs across the seam of the two halves: 8 and 9 at indexes 8 and 9, then the 0 at index 10.
    const std::vector<uint8_t> tail = {8, 9, 0};
    const std::vector<uint8_t> absent = {9, 9};
    EXPECT_EQ(buffer.FindBytes(all.data(), 10), 0);
    EXPECT_EQ(buffer.FindBytes(all.data() + 3, 2), 3);
    EXPECT_EQ(buffer.FindBytes(tail.data(), 3), 8);
    EXPECT_EQ(buffer.FindBytes(absent.data(), 2), -1);
    EXPECT_EQ(buffer.FindBytes(all.data(), 0), -1);
    EXPECT_EQ(buffer.FindBytes(nullptr, 2), -1);

    VTByteBuffer ten = TenBytes();
    std::vector<uint8_t> longer = all;
    longer.push_back(10);
    EXPECT_EQ(ten.FindBytes(all.data(), 10), 0);
    // Ten bytes match, but the pattern has eleven: the search must stop at the end of the data and
    // not read past it.
    EXPECT_EQ(ten.FindBytes(longer.data(), 11), -1);
    EXPECT_EQ(VTByteBuffer().FindBytes(all.data(), 1), -1);
}

TEST_F(ByteBufferTest, FreeGivesUpTheStorage) {
    VTByteBuffer buffer = TenBytes();
    buffer.Free();
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetCapacity(), 0);
}

// Both destructors add to the same counter, so a plain Counted adds 1 and a DerivedCounted adds 2
// when it is deleted through its base.
struct Counted {
    static inline int destroyed = 0;
    virtual ~Counted() { ++destroyed; }
};
struct DerivedCounted final : Counted {
    ~DerivedCounted() override { ++destroyed; }
};

TEST(VTPtrHolder, DeletesWhatItOwnsTheWayItWasMade) {
    const long before = LiveAllocations();
    Counted::destroyed = 0;
    {
        VTPtrHolder<Counted> single;
        EXPECT_EQ(single.GetFlags(), kHolderOwns);
        single.Reset(new DerivedCounted);
        EXPECT_EQ(Counted::destroyed, 0);
        // Through the virtual destructor: both levels run.
        single.Reset(new Counted[3], kHolderOwns | kHolderIsArray);
        EXPECT_EQ(Counted::destroyed, 2);
        // The three elements of the old array bring the count from 2 to 5. An array of length zero
        // is still an allocation that has to be given back, though it has no elements to destroy.
        single.Reset(new Counted[0], kHolderOwns | kHolderIsArray);
        EXPECT_EQ(Counted::destroyed, 5);
        // Reset without flags goes back to plain ownership, so the array flag of the previous
        // object must not stick. This one object later makes the count 6.
        single.Reset(new Counted);
        EXPECT_EQ(single.GetFlags(), kHolderOwns);
    }
    EXPECT_EQ(Counted::destroyed, 6);

    // A holder with no flags merely borrows. Deleting this local object would be an error and
    // would raise the count to 7; its own destructor runs after the last check.
    Counted kept;
    { VTPtrHolder<Counted> borrowed(&kept, /*flags=*/0); }
    EXPECT_EQ(Counted::destroyed, 6);

    {
        VTPtrHolder<void> memory(new char[16]);
        VTPtrHolder<char> text(new char[4]);
    }
    EXPECT_EQ(LiveAllocations(), before);
}

TEST(VTPtrHolder, IsEmptyWhileItsObjectIsDestroyed) {
    struct Watcher {
        VTPtrHolder<Watcher>* holder = nullptr;
        bool* result = nullptr;
        // Asks the holder during the deletion, so the holder has to clear its pointer before it
        // deletes the object.
        ~Watcher() { *result = holder->Get() == nullptr; }
    };
    bool sawEmpty = false;
    VTPtrHolder<Watcher> holder(new Watcher);
    // The arrow goes through the holder to the Watcher and sets the field there, which points back
    // at the holder.
    holder->holder = &holder;
    holder->result = &sawEmpty;
    holder.Reset();
    EXPECT_TRUE(sawEmpty);
}

TEST(VTScopedLock, HoldsItsSectionForItsScopeAndAcceptsNone) {
    VTCriticalSection section;
    {
        const VTScopedLock lock(section);
        EXPECT_EQ(section.Get()->RecursionCount, 1);
        // A critical section lets the same thread in again and counts the entries, so the nested
        // lock does not block and each end of scope takes one off.
        const VTScopedLock again(section.Get());
        EXPECT_EQ(section.Get()->RecursionCount, 2);
    }
    EXPECT_EQ(section.Get()->RecursionCount, 0);
    // Neither taking nor releasing this lock may touch the null section.
    const VTScopedLock nothing(static_cast<CRITICAL_SECTION*>(nullptr));
}

TEST(FreeBSTR, FreesAndClearsTheVariable) {
    BSTR text = SysAllocString(L"text");
    FreeBSTR(&text);
    EXPECT_EQ(text, nullptr);
    // The first call cleared the variable, so the second finds null and the text is not freed
    // twice.
    FreeBSTR(&text);
    EXPECT_EQ(text, nullptr);
}

}  // namespace
