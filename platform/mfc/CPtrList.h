// CPtrList: a list of untyped pointers, which it does not own. It has no archive form.
#pragma once

#include "CList.h"
#include "CString.h"

extern template class CList<void*, void*>;

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList<void*, void*>(nBlockSize) {}
    // Addresses mean nothing in another process.
    void Serialize(CArchive& ar) override;
};
