#pragma once
// OdRxDictionaryImpl: a dictionary of objects by name (case-sensitive keys), each
// entry holding one reference; an entry's index is its position in the order of
// insertion.

#include "runtime/OdArray.h"
#include "runtime/OdRxDictionary.h"

class OdRxDictionaryImpl : public OdRxDictionary {
public:
    OdRxObjectPtr getAt(const OdString& key) const override;
    OdRxObjectPtr putAt(const OdString& key, OdRxObject* pObject, OdUInt32* pIndex = nullptr) override;
    OdRxObjectPtr remove(const OdString& key) override;
    OdUInt32 numEntries() const { return m_items.size(); }

    // A new, empty dictionary.
    static OdRxDictionaryPtr createObject();

private:
    struct Item {
        OdString key;
        OdRxObjectPtr value;
    };
    // Index of the entry under key, or -1.
    int indexOf(const OdString& key) const;

    OdArray<Item> m_items;
};
