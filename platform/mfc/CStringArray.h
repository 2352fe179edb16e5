// CStringArray: an array of strings. Archive form: WriteCount, then each string.
#pragma once

#include "CArray.h"
#include "CString.h"

extern template class CArray<CString, const CString&>;

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
};
