// CMapStringToPtr: strings to untyped pointers, which it does not own. It has no archive form.
#pragma once

#include "CMap.h"
#include "CString.h"

extern template class CMap<CString, LPCSTR, void*, void*>;

class CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap<CString, LPCSTR, void*, void*>(nBlockSize) {}
    // Addresses mean nothing in another process.
    void Serialize(CArchive& ar) override;
};
