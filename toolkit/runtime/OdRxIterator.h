#pragma once
// OdRxIterator: a walk over toolkit objects that hands each one out as a plain
// toolkit object, so that a caller can walk a collection without knowing the
// collection's class. A new iterator stands on its first object (or is done).

#include "runtime/OdRxObject.h"

class OdRxIterator : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdRxIterator)

    virtual bool done() const = 0;
    // Steps forward; true when it then stands on an object (not done).
    virtual bool next() = 0;
    // The current object with a reference; null when done or when it cannot be had.
    virtual OdRxObjectPtr object() const = 0;
};
typedef OdSmartPtr<OdRxIterator> OdRxIteratorPtr;
