// CMap: a hash map from keys to values. Iteration (GetStartPosition, GetNextAssoc) visits every
// pair once in hash-table order, which is not the order of insertion. The map owns its keys and
// values; a map of pointers does not own what they point to.
// Archive form: WriteCount of the pairs, then each key and value through SerializeElements.
#pragma once

#include "AfxCollectionHelpers.h"
#include "CObject.h"

#include <vector>

// Pairs hang in singly linked chains off a vector of buckets, each key landing in bucket hash %
// m_nHashTableSize. Lookups go through Find; SetAt and loading insert through operator[]. The
// vector stays empty until the first insertion or InitHashTable, so code that indexes it with a
// key tests for that first. The number of buckets does not grow with the pairs: chains just
// lengthen, and a pair keeps its address until removed. Keys that CompareElements calls equal must
// also get equal values from HashKey, or they are missed.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    struct CPair {
        // Constant because a changed key would sit in the wrong bucket and no longer be found.
        const KEY key;
        VALUE value;
    };

protected:
    struct CAssoc : CPair {
        CAssoc(ARG_KEY k, UINT hash) : CPair{KEY(k), VALUE()}, nHashValue(hash) {}
        CAssoc* pNext = nullptr;
        // Kept so that GetNextAssoc can tell the pair's bucket without hashing the key again.
        UINT nHashValue;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // On a miss rValue keeps what it held, so only the return value tells a stored null from an
    // absent key.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        const CAssoc* assoc = Find(key);
        if (assoc == nullptr) return FALSE;
        rValue = assoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }
    CPair* PLookup(ARG_KEY key) { return Find(key); }

    // The value of key, inserted (value-initialised) when absent.
    VALUE& operator[](ARG_KEY key) {
        if (CAssoc* assoc = Find(key)) return assoc->value;
        if (m_table.empty()) m_table.assign(m_nHashTableSize, nullptr);
        const UINT hash = HashKey<ARG_KEY>(key);
        // Built before it is linked, so an allocation or copy that throws leaves the chains and
        // the count as they were.
        CAssoc* assoc = new CAssoc(key, hash);
        CAssoc*& bucket = m_table[hash % m_nHashTableSize];
        assoc->pNext = bucket;
        bucket = assoc;
        ++m_nCount;
        return assoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key) {
        if (m_table.empty()) return FALSE;
        // link is the address of the pointer that leads to the current pair, so the head and the
        // middle of a chain are unlinked the same way.
        CAssoc** link = &m_table[HashKey<ARG_KEY>(key) % m_nHashTableSize];
        for (; *link != nullptr; link = &(*link)->pNext) {
            if (CompareElements<KEY, std::remove_reference_t<ARG_KEY>>(&(*link)->key, &key)) {
                CAssoc* gone = *link;
                *link = gone->pNext;
                delete gone;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        for (CAssoc*& bucket : m_table) {
            while (bucket != nullptr) {
                CAssoc* next = bucket->pNext;
                delete bucket;
                bucket = next;
            }
        }
        // m_nHashTableSize survives, and the next insertion allocates that many buckets again.
        m_table.clear();
        m_nCount = 0;
    }

    // Null when the map is empty.
    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(const_cast<CAssoc*>(FirstFrom(0))); }
    // The pair at rNextPosition; rNextPosition moves on (null after the last pair).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        if (rNextPosition == nullptr || rNextPosition == BEFORE_START_POSITION) AfxThrowInvalidArgException();
        const CAssoc* assoc = reinterpret_cast<const CAssoc*>(rNextPosition);
        rKey = assoc->key;
        rValue = assoc->value;
        // With 17 buckets a hash of 40 means bucket 6, so at the end of that chain the search
        // resumes at bucket 7. As the position already names the next pair, the caller may remove
        // the one just returned.
        const CAssoc* next = assoc->pNext != nullptr ? assoc->pNext : FirstFrom(assoc->nHashValue % m_nHashTableSize + 1);
        rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next));
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets; only while the map is empty.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
        if (m_nCount != 0 || hashSize == 0) return;
        m_nHashTableSize = hashSize;
        m_table.clear();
        // Without bAllocNow, operator[] allocates the buckets at the first insertion.
        if (bAllocNow) m_table.assign(hashSize, nullptr);
    }

    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (CAssoc* bucket : m_table) {
                for (CAssoc* assoc = bucket; assoc != nullptr; assoc = assoc->pNext) {
                    SerializeElements<KEY>(ar, const_cast<KEY*>(&assoc->key), 1);
                    SerializeElements<VALUE>(ar, &assoc->value, 1);
                }
            }
            return;
        }
        // Loading adds to what the map already holds; a key that is present or repeated ends with
        // the last value read.
        for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
            KEY newKey[1] = {};
            VALUE newValue[1] = {};
            SerializeElements<KEY>(ar, newKey, 1);
            SerializeElements<VALUE>(ar, newValue, 1);
            SetAt(newKey[0], newValue[0]);
        }
    }

protected:
    CAssoc* Find(ARG_KEY key) const {
        if (m_table.empty()) return nullptr;
        for (CAssoc* assoc = m_table[HashKey<ARG_KEY>(key) % m_nHashTableSize]; assoc != nullptr; assoc = assoc->pNext) {
            if (CompareElements<KEY, std::remove_reference_t<ARG_KEY>>(&assoc->key, &key)) return assoc;
        }
        return nullptr;
    }
    // A bucket number past the end gives null, which ends an iteration.
    const CAssoc* FirstFrom(size_t bucket) const {
        for (; bucket < m_table.size(); ++bucket) {
            if (m_table[bucket] != nullptr) return m_table[bucket];
        }
        return nullptr;
    }

    std::vector<CAssoc*> m_table;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};
