// CPtrArray: an array of untyped pointers, which it does not own. It has no archive form.
#pragma once

#include "CArray.h"
#include "CString.h"

extern template class CArray<void*, void*>;

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
    // Addresses mean nothing in another process.
    void Serialize(CArchive& ar) override;
};
