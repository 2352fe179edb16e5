// CMapPtrToPtr: untyped pointers to untyped pointers, owning neither. It has no archive form.
#pragma once

#include "CMap.h"
#include "CString.h"

extern template class CMap<void*, void*, void*, void*>;

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap<void*, void*, void*, void*>(nBlockSize) {}
    // Addresses mean nothing in another process.
    void Serialize(CArchive& ar) override;
};
