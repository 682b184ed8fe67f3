/*
 * Checks that destroying an object through its interface runs the destructor once, and that
 * freeing its memory is a separate choice.
 */
#include <gtest/gtest.h>

#include "foundation/contracts/Deletable.h"
#include "tests/support/CheckedHeap.h"

namespace {

class Counted final : public VTDeletable<IVTDeletable> {
public:
    explicit Counted(int& destroyed) : m_destroyed(destroyed) {}
    ~Counted() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST(Deletable, FreesTheMemoryOnlyWhenAskedTo) {
    int destroyed = 0;
    const long before = LiveAllocations();

    VTOwned<IVTDeletable>(new Counted(destroyed)).reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(LiveAllocations(), before);

    // Zero runs the destructor but keeps the memory, so the returned block is freed by hand.
    void* memory = (new Counted(destroyed))->Destroy(0);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(LiveAllocations(), before + 1);
    operator delete(memory);
}

}  // namespace
