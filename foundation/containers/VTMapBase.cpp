#include "foundation/containers/VTMapBase.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

namespace {

constexpr int64_t kMinBuckets = 7;
constexpr int64_t kExtraRoomPercent = 120;

/// One less than a power of two, so that hashes that are multiples of a power of two still spread.
int BucketCountFor(int64_t entries) {
    const auto count = static_cast<uint64_t>(std::clamp<int64_t>(entries, kMinBuckets, INT_MAX));
    return static_cast<int>(std::bit_ceil(count + 1) - 1);
}

}  // namespace

VTMapBase& VTMapBase::operator=(VTMapBase&& other) noexcept {
    if (this != &other) {
        RemoveAll();
        Swap(other);
    }
    return *this;
}

void VTMapBase::Rehash(int needed, bool extra) {
    const int bucketCount = BucketCountFor(extra ? needed * kExtraRoomPercent / 100 : needed);
    const auto oldBuckets = std::exchange(m_buckets, std::make_unique<VTMapNodeBase*[]>(bucketCount));
    const int oldBucketCount = std::exchange(m_bucketCount, bucketCount);
    for (int bucket = 0; bucket < oldBucketCount; ++bucket) {
        while (VTMapNodeBase* node = oldBuckets[bucket]) {
            oldBuckets[bucket] = node->next;
            node->next = std::exchange(m_buckets[BucketOfNode(*node)], node);
        }
    }
}

void VTMapBase::RemoveAll() {
    if (IsEmpty()) return;
    for (int bucket = 0; bucket < m_bucketCount; ++bucket) {
        while (m_buckets[bucket]) RemoveAt(GetBucket(bucket));
    }
    if (m_pool) m_pool->Reset();
}

bool VTMapBase::GrowForInsertion() {
    const int64_t loadLimit = 2 * int64_t{m_bucketCount} + 2;
    if (m_bucketCount > 0 && m_count < loadLimit) return false;
    Rehash(m_count + 1, /*extra=*/false);
    return true;
}

void VTMapBase::InsertAt(Link chainEnd, VTMapNodeBase* node) {
    *chainEnd = node;
    ++m_count;
}

void VTMapBase::RemoveAt(Link link) {
    VTMapNodeBase* node = std::exchange(*link, (*link)->next);
    --m_count;
    DeleteNode(node);
}

void VTMapBase::CreatePool(int64_t blockSize) {
    m_pool = std::make_unique<CBlockDataContainer>(blockSize, GetNodeSize());
}

VTMapNodeBase* VTMapBase::FirstNodeFrom(int& bucket) const {
    for (; bucket < m_bucketCount; ++bucket) {
        if (m_buckets[bucket]) return m_buckets[bucket];
    }
    return nullptr;
}

void VTMapBase::Swap(VTMapBase& other) noexcept {
    std::swap(m_count, other.m_count);
    std::swap(m_bucketCount, other.m_bucketCount);
    std::swap(m_pool, other.m_pool);
    std::swap(m_buckets, other.m_buckets);
}
