#pragma once
// The object an adapter operation is given, as the record class the adapter
// serves: a counted pointer to it, or OdError_NotThatKindOfClass (object's
// class, wanted class) for an object of another class or no object at all.

#include "runtime/OdError.h"
#include "runtime/OdRxObject.h"

template <class TRecord>
OdSmartPtr<TRecord> odDbAdapterObject(const OdRxObject* pObject)
{
    if (!pObject)
        throw OdError_NotThatKindOfClass(nullptr, TRecord::desc());
    return OdSmartPtr<TRecord>(pObject);
}
