// CDWordArray: an array of 32-bit words. Archive form: WriteCount, then the words (little-endian).
#pragma once

#include "CArray.h"
#include "CString.h"

extern template class CArray<DWORD, DWORD>;

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
};
