#pragma once
// An iterator over an array of toolkit objects, for handing a list of objects
// to code that walks OdRxIterator.

#include "runtime/OdArray.h"
#include "runtime/OdRxIterator.h"

class OdRxArrayIterator : public OdRxIterator {
public:
    // A new iterator (one reference) over the array's elements, standing on the first.
    static OdRxIteratorPtr createObject(const OdArray<OdRxObjectPtr>& items);

    bool done() const override;
    // Steps on unless done; true while an element remains.
    bool next() override;
    // The current element with a reference; null when done.
    OdRxObjectPtr object() const override;
    // Stands on the first element again.
    void reset();

private:
    // A copy of the array, sharing its buffer with the caller's until either changes.
    OdArray<OdRxObjectPtr> m_items;
    OdUInt32 m_nCurrent = 0;
};
typedef OdSmartPtr<OdRxArrayIterator> OdRxArrayIteratorPtr;
