#pragma once

#include <memory>

#include "foundation/containers/CBlockDataContainer.h"

/// What every node of a map starts with.
struct VTMapNodeBase {
    VTMapNodeBase* next = nullptr;
};

/// The part of a hash table that does not depend on its keys: the buckets with their chains, and their growth.
class VTMapBase {
public:
    /// A class that frees nodes calls `RemoveAll` in its own destructor, while its overrides apply.
    virtual ~VTMapBase() = default;

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    /// 0 before the first insertion, then a power of two less one.
    int GetBucketCount() const { return m_bucketCount; }

    /// Spreads the nodes over enough buckets for `needed` entries, or with `extra` for a fifth more.
    void Rehash(int needed, bool extra);

    /// Frees every node. The buckets and the pool's blocks are kept.
    void RemoveAll();

protected:
    /// The place that points at a node: a bucket, or the `next` of the node before it.
    using Link = VTMapNodeBase**;

    VTMapBase() = default;
    VTMapBase(VTMapBase&& other) noexcept { Swap(other); }
    VTMapBase& operator=(VTMapBase&& other) noexcept;

    virtual void DeleteNode(VTMapNodeBase* node) = 0;
    virtual int BucketOfNode(const VTMapNodeBase& node) const = 0;
    virtual int GetNodeSize() const = 0;

    int BucketOfHash(uint32_t hash) const { return static_cast<int>(hash % static_cast<uint32_t>(m_bucketCount)); }
    Link GetBucket(int bucket) const { return &m_buckets[bucket]; }

    /// Rehashes when one more node would overload the buckets, and tells whether it did.
    bool GrowForInsertion();
    /// Hangs `node` on the null end of a chain.
    void InsertAt(Link chainEnd, VTMapNodeBase* node);
    /// Unlinks a node and deletes it.
    void RemoveAt(Link link);

    /// Has the nodes come from a pool. For a map that is still empty.
    void CreatePool(int64_t blockSize);
    CBlockDataContainer* GetPool() const { return m_pool.get(); }

    /// The head of the first chain from `bucket` on, where `bucket` is left; null when there is none.
    VTMapNodeBase* FirstNodeFrom(int& bucket) const;

private:
    void Swap(VTMapBase& other) noexcept;

    int m_count = 0;
    int m_bucketCount = 0;
    std::unique_ptr<CBlockDataContainer> m_pool;
    std::unique_ptr<VTMapNodeBase*[]> m_buckets;
};
