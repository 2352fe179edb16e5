// CObList: a list of CObject pointers. It does not own the objects. Archive form: WriteCount,
// then each object through WriteObject; loading appends.
#pragma once

#include "CList.h"
#include "CString.h"

extern template class CList<CObject*, CObject*>;

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList<CObject*, CObject*>(nBlockSize) {}
};
