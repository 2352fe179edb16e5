// CWordArray: an array of 16-bit words. Archive form: WriteCount, then the words (little-endian).
#pragma once

#include "CArray.h"
#include "CString.h"

extern template class CArray<WORD, WORD>;

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
};
