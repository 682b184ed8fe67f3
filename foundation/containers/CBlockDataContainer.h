#pragma once

#include <cstdint>

#include "foundation/containers/VTArray.h"

/// The header of one block of a pool. The data area follows it, and the last `left` bytes of that are free.
struct CBlockDataContainerItem {
    int64_t size;
    int64_t left;
};

/// A pool that carves small nodes out of large blocks, and takes them back only all at once.
class CBlockDataContainer {
public:
    static constexpr int kAlignment = 8;

    /// A block with less room than `itemSize` counts as full. Each block is allocated `extraBytes` longer.
    CBlockDataContainer(int64_t blockSize, int64_t itemSize, int64_t extraBytes = 0);
    CBlockDataContainer(const CBlockDataContainer&) = delete;
    CBlockDataContainer& operator=(const CBlockDataContainer&) = delete;
    virtual ~CBlockDataContainer();

    void* Allocate(int64_t size);

    /// Takes every node back. The blocks are kept for reuse.
    void Reset();

private:
    using BlockList = VTArray<CBlockDataContainerItem*, CBlockDataContainerItem*, /*kPod=*/true>;

    CBlockDataContainerItem& AddBlock(int64_t size);

    int64_t m_blockSize;
    int64_t m_itemSize;
    int64_t m_extraBytes;
    BlockList m_partlyUsed;
    BlockList m_full;
};
