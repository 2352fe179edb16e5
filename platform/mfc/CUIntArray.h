// CUIntArray: an array of unsigned ints. Like the framework's, it has no archive form of its own.
#pragma once

#include "CArray.h"
#include "CString.h"

extern template class CArray<UINT, UINT>;

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() = default;
    // Addresses mean nothing in another process.
    void Serialize(CArchive& ar) override;
};
