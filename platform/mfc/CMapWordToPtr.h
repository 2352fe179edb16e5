// CMapWordToPtr: 16-bit words to untyped pointers, which it does not own. It has no archive form.
#pragma once

#include "CMap.h"
#include "CString.h"

extern template class CMap<WORD, WORD, void*, void*>;

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, void*, void*>(nBlockSize) {}
    // Addresses mean nothing in another process.
    void Serialize(CArchive& ar) override;
};
