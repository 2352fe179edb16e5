// CMapStringToOb: strings to CObject pointers, which it does not own. Archive form: WriteCount,
// then each key string and its object through WriteObject.
#pragma once

#include "CMap.h"
#include "CString.h"

extern template class CMap<CString, LPCSTR, CObject*, CObject*>;

class CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap<CString, LPCSTR, CObject*, CObject*>(nBlockSize) {}
};
