#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/text/VTString.h"

class VTXMLDocument;

/// Named values, all kept as text in a form that does not depend on the locale. Keys ignore case and keep the spelling
/// with which they were first set. Every listing is in the hash table's order, not in the order of insertion.
class VTPropertyMap {
public:
    VTPropertyMap();
    VTPropertyMap(const VTPropertyMap& source);
    VTPropertyMap(VTPropertyMap&& source) noexcept;
    VTPropertyMap& operator=(const VTPropertyMap& source);
    VTPropertyMap& operator=(VTPropertyMap&& source) noexcept;
    virtual ~VTPropertyMap();

    virtual bool Contains(const wchar_t* key) const;

    /// The default stands in for a missing key only: a value that is not a number reads as 0.
    virtual VTString GetString(const wchar_t* key, const wchar_t* defaultValue = nullptr) const;
    virtual int GetInt(const wchar_t* key, int defaultValue) const;
    virtual int64_t GetInt64(const wchar_t* key, int64_t defaultValue) const;
    virtual int64_t GetLongLong(const wchar_t* key, int64_t defaultValue) const;
    virtual double GetDouble(const wchar_t* key, double defaultValue) const;
    virtual void* GetPointer(const wchar_t* key, void* defaultValue) const;

    virtual void SetString(const wchar_t* key, const VTString& value, bool removeIfEmpty = false);
    virtual void SetInt(const wchar_t* key, int value);
    virtual void SetInt64(const wchar_t* key, int64_t value);
    virtual void SetLongLong(const wchar_t* key, int64_t value);
    virtual void SetPointer(const wchar_t* key, void* value);
    virtual void SetDouble(const wchar_t* key, double value);

    virtual void Clear();
    virtual void Remove(const wchar_t* key);

    /// Replaces all pairs. Always true.
    virtual bool CopyFrom(const VTPropertyMap& source);

    /// Sets the source's pairs and keeps the others. Always true.
    virtual bool MergeFrom(const VTPropertyMap& source);

    /// True for as many pairs with exactly the same values, where an empty value equals a missing key.
    virtual bool Equals(const VTPropertyMap& other) const;

    /// Appends the count and the pairs as length tokens, "(1:1)(1:a)(2:xy)"; without `withPairs`, an empty map's.
    virtual void SaveText(VTString& out, bool withPairs) const;

    /// Replaces all pairs by those that `SaveText` wrote at `position`, and moves `position` behind them. A damaged
    /// token reads as an empty text.
    virtual void LoadTextAt(const VTString& text, int& position);
    virtual void LoadText(const VTString& text);

    /// The pairs as "Item" elements of a root that carries the version, rounded to one decimal.
    virtual VTString SaveXML(const VTString& rootName, bool skipIfEmpty, double version) const;

    /// Replaces all pairs. False, with none left, when the text is neither empty nor has that root in that version.
    virtual bool LoadXML(const VTString& text, const VTString& rootName, double version);

    /// Adds one "Item" element for each pair at the document's cursor.
    virtual void SaveXMLItems(VTXMLDocument& document) const;

    /// Sets a pair for each "Item" element among the siblings behind the document's cursor.
    virtual void LoadXMLItems(VTXMLDocument& document);

    /// "key: value" for each pair, between `prefix` and `suffix`.
    virtual VTString GetDisplayText(const VTString& prefix, const VTString& suffix) const;

    int GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }

    /// `visit` must not change this map.
    void ForEach(const std::function<void(const VTString& key, const VTString& value)>& visit) const;

private:
    class Pairs;

    /// Null when the key is missing.
    const VTString* Find(const wchar_t* key) const;

    /// Null while there are none, as in nearly every file name.
    std::unique_ptr<Pairs> m_pairs;
};
