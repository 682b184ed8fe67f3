#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <new>
#include <type_traits>

#include "foundation/containers/VTMapBase.h"

/// An entry of a map. It keeps its address until it is removed.
template <class K, class V, bool kHasValue>
struct VTMapNode : VTMapNodeBase {
    const K key;
    V value{};
};

/// An entry of a set.
template <class K, class V>
struct VTMapNode<K, V, false> : VTMapNodeBase {
    const K key;
};

/// The hash table, or without `kHasValue` the set. `KArg` and `VArg` are the types in which keys and values are passed.
///
/// Range-for gives the nodes bucket by bucket, each chain from its head. Stored listings rest on that order.
template <class K, class KArg = K, class V = int, class VArg = const V&, bool kHasValue = true>
class VTMap : public VTMapBase {
public:
    using Node = VTMapNode<K, V, kHasValue>;

    template <class Entry>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        Iterator() = default;
        explicit Iterator(const VTMap& map) : m_map(&map), m_node(map.FirstNodeFrom(m_bucket)) {}

        Entry& operator*() const { return *static_cast<Entry*>(m_node); }
        Entry* operator->() const { return static_cast<Entry*>(m_node); }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }
        Iterator& operator++() {
            m_node = m_node->next ? m_node->next : m_map->FirstNodeFrom(++m_bucket);
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }

    private:
        const VTMap* m_map = nullptr;
        int m_bucket = 0;
        VTMapNodeBase* m_node = nullptr;
    };

    VTMap() = default;
    VTMap(VTMap&&) noexcept = default;
    VTMap& operator=(VTMap&&) noexcept = default;
    ~VTMap() override { RemoveAll(); }

    Iterator<Node> begin() { return Iterator<Node>(*this); }
    Iterator<Node> end() { return {}; }
    Iterator<const Node> begin() const { return Iterator<const Node>(*this); }
    Iterator<const Node> end() const { return {}; }

    /// Null when the key is absent.
    Node* FindNode(KArg key) { return NodeAt(Find(key)); }
    const Node* FindNode(KArg key) const { return NodeAt(Find(key)); }
    bool Contains(KArg key) const { return FindNode(key) != nullptr; }

    /// A missing key is added, with a value-initialised value.
    Node& FindOrAdd(KArg key, bool* added = nullptr) {
        Link link = Find(key);
        const bool missing = !NodeAt(link);
        if (missing) {
            if (GrowForInsertion()) link = Find(key);
            InsertAt(link, NewNode(key));
        }
        if (added) *added = missing;
        return static_cast<Node&>(**link);
    }

    void SetAt(KArg key, VArg value) requires kHasValue { FindOrAdd(key).value = value; }

    /// False when the key is absent.
    bool RemoveKey(KArg key) {
        Link link = Find(key);
        if (!NodeAt(link)) return false;
        RemoveAt(link);
        return true;
    }

protected:
    /// The link that holds the key's node, else the null end of its chain; null while there are no buckets.
    Link Find(KArg key) const {
        if (GetBucketCount() == 0) return nullptr;
        Link link = GetBucket(BucketOfHash(HashKey(key)));
        while (*link && !CompareKeys(KeyOf(**link), key)) link = &(*link)->next;
        return link;
    }

    void DeleteNode(VTMapNodeBase* node) override { FreeNode(static_cast<Node*>(node), /*destroy=*/true); }
    int BucketOfNode(const VTMapNodeBase& node) const override { return BucketOfHash(HashKey(KeyOf(node))); }
    int GetNodeSize() const override { return sizeof(Node); }

    /// A number or a pointer is its own hash. A class of keys specialises `std::hash`.
    virtual uint32_t HashKey(KArg key) const {
        using Key = std::remove_cvref_t<KArg>;
        if constexpr (std::is_pointer_v<Key>) {
            return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
        } else if constexpr (std::is_scalar_v<Key>) {
            return static_cast<uint32_t>(key);
        } else {
            return static_cast<uint32_t>(std::hash<Key>()(key));
        }
    }

    virtual bool CompareKeys(KArg a, KArg b) const { return a == b; }

    /// A pool's nodes are never destroyed one by one, so only keys and values that need no destructor may use one.
    virtual void FreeNode(Node* node, bool destroy) {
        if (destroy && !GetPool()) delete node;
    }

    virtual Node* NewNode(KArg key) {
        if (CBlockDataContainer* pool = GetPool()) return new (pool->Allocate(sizeof(Node))) Node{{}, K(key)};
        return new Node{{}, K(key)};
    }

private:
    static Node* NodeAt(Link link) { return link ? static_cast<Node*>(*link) : nullptr; }

    /// A string key is passed as its text.
    static KArg KeyOf(const VTMapNodeBase& node) {
        const K& key = static_cast<const Node&>(node).key;
        if constexpr (std::is_convertible_v<const K&, KArg>) {
            return key;
        } else {
            return key.GetText();
        }
    }
};

/// A map that deletes the object a value points at when the entry is removed.
template <class K, class KArg, class V, bool kHasValue = true>
class VTOwnedPtrMap : public VTMap<K, KArg, V*, V*, kHasValue> {
    using Base = VTMap<K, KArg, V*, V*, kHasValue>;

public:
    using typename Base::Node;

    ~VTOwnedPtrMap() override { this->RemoveAll(); }

    /// Hands an object over to the map, in place of the one that the key had.
    V& SetAt(KArg key, std::unique_ptr<V> object) {
        Node& node = this->FindOrAdd(key);
        DeleteValue(node);
        node.value = object.release();
        return *node.value;
    }

    /// Leaves `*out` alone when the key is absent.
    bool Lookup(KArg key, V** out) const {
        const Node* node = this->FindNode(key);
        if (node) *out = node->value;
        return node != nullptr;
    }

    /// Switches ownership on, so the value is always deleted.
    bool RemoveKey(KArg key) {
        m_owns = true;
        return Base::RemoveKey(key);
    }

    /// While this is off, `RemoveAll` does not delete the values.
    void SetOwns(bool owns) { m_owns = owns; }

protected:
    void FreeNode(Node* node, bool destroy) override {
        if (node) DeleteValue(*node);
        Base::FreeNode(node, destroy);
    }

private:
    void DeleteValue(Node& node) {
        if (m_owns) delete std::exchange(node.value, nullptr);
    }

    bool m_owns = true;
};
