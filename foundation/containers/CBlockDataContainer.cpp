#include "foundation/containers/CBlockDataContainer.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

/// How many blocks stay in the search although they could not serve a request.
constexpr int kSearchedBlocks = 8;

static_assert(sizeof(CBlockDataContainerItem) % CBlockDataContainer::kAlignment == 0);

/// Null when the block has no room.
void* Carve(CBlockDataContainerItem& block, int64_t size) {
    constexpr int kAlignment = CBlockDataContainer::kAlignment;
    const int64_t offset = (block.size - block.left + kAlignment - 1) / kAlignment * kAlignment;
    if (size > block.size - offset) return nullptr;
    block.left = block.size - offset - size;
    return reinterpret_cast<std::byte*>(&block + 1) + offset;
}

}  // namespace

CBlockDataContainer::CBlockDataContainer(int64_t blockSize, int64_t itemSize, int64_t extraBytes)
    : m_blockSize(blockSize), m_itemSize(itemSize), m_extraBytes(extraBytes) {}

CBlockDataContainer::~CBlockDataContainer() {
    for (const BlockList* list : {&m_partlyUsed, &m_full}) {
        for (CBlockDataContainerItem* block : *list) ::operator delete(block);
    }
}

void* CBlockDataContainer::Allocate(int64_t size) {
    for (int index = 0; index < m_partlyUsed.GetCount();) {
        CBlockDataContainerItem* block = m_partlyUsed[index];
        if (void* node = Carve(*block, size)) return node;
        if (index >= kSearchedBlocks || block->left < m_itemSize) {
            m_full.Add(block);
            m_partlyUsed.RemoveAt(index);
        } else {
            ++index;
        }
    }
    return Carve(AddBlock(std::max(m_blockSize, size)), size);
}

void CBlockDataContainer::Reset() {
    m_partlyUsed.AppendArray(m_full);
    m_full.RemoveAll();
    for (CBlockDataContainerItem* block : m_partlyUsed) block->left = block->size;
}

CBlockDataContainerItem& CBlockDataContainer::AddBlock(int64_t size) {
    // With room for all blocks in this list, neither the Add below nor Reset can fail; destructors rely on the latter.
    m_partlyUsed.Reserve(m_partlyUsed.GetCount() + m_full.GetCount() + 1);
    void* memory = ::operator new(sizeof(CBlockDataContainerItem) + size + m_extraBytes);
    auto* block = new (memory) CBlockDataContainerItem{.size = size, .left = size};
    m_partlyUsed.Add(block);
    return *block;
}
