#pragma once

#include "foundation/containers/VTMap.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringGlobals.h"
#include "foundation/text/VTStringHashBase.h"

/// A map whose keys are texts, without regard to case. A key keeps the spelling of its first insertion, and a null key
/// is the empty one.
template <class K = VTString, bool kCaseSensitive = false, class V = VTString, class VArg = const V&,
          bool kHasValue = true>
class VTStringMap : public VTMap<K, const wchar_t*, V, VArg, kHasValue> {
    static_assert(!kCaseSensitive, "keys are hashed and compared in lower case");

protected:
    uint32_t HashKey(const wchar_t* key) const override { return static_cast<uint32_t>(VTStringHashBase::Hash(key)); }
    bool CompareKeys(const wchar_t* a, const wchar_t* b) const override {
        return VTStringGlobals::CompareNoCase(a, b) == 0;
    }
};

/// A set of names, without regard to case.
template <class K = VTString, bool kCaseSensitive = false>
class VTStringUniqueList : public VTStringMap<K, kCaseSensitive, int, int, /*kHasValue=*/false> {
public:
    /// False when the name was there already.
    bool Add(const wchar_t* key) {
        bool added = false;
        this->FindOrAdd(key, &added);
        return added;
    }
};

/// A set of results of `VTStringHashBase::Hash`: it finds repeats among many texts without keeping the texts.
template <bool kCaseSensitive = false>
class VTStringCRCUniqueList : public VTMap<uint64_t, uint64_t, int, int, /*kHasValue=*/false> {
    static_assert(!kCaseSensitive, "texts are hashed in lower case");

public:
    VTStringCRCUniqueList() { CreatePool(kPoolBlockSize); }

    void AddHash(uint64_t hash, bool* added = nullptr) { FindOrAdd(hash, added); }

private:
    static constexpr int kPoolBlockSize = 0x10000;
};
