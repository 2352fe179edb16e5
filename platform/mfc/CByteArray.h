// CByteArray: an array of bytes. Archive form: WriteCount, then the bytes.
#pragma once

#include "CArray.h"
#include "CString.h"

extern template class CArray<BYTE, BYTE>;

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
};
