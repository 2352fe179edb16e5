// CObArray: an array of CObject pointers. It does not own the objects. Archive form: WriteCount,
// then each object through WriteObject.
#pragma once

#include "CArray.h"
#include "CString.h"

extern template class CArray<CObject*, CObject*>;

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
};
