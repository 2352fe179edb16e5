#pragma once
// OdRxDictionary: the interface of the toolkit's dictionaries (the system
// registry and the class and service dictionaries it holds).

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdRxDictionary : public OdRxObject {
public:
    // The entry stored under key, or null.
    virtual OdRxObjectPtr getAt(const OdString& key) const = 0;
    // Stores pObject under key; gives the entry it replaced, or null. The entry's
    // index is stored in pIndex when given.
    virtual OdRxObjectPtr putAt(const OdString& key, OdRxObject* pObject, OdUInt32* pIndex = nullptr) = 0;
    // Removes the entry stored under key and gives it, or null.
    virtual OdRxObjectPtr remove(const OdString& key) = 0;

    OD_RX_DECLARE_CLASS(OdRxDictionary)
};
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

// The object as a dictionary (reference added); null for null or another kind.
OdRxDictionaryPtr odrxCastToDictionary(const OdRxObject* pObject);
