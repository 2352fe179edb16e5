// CMapStringToString: strings to strings. Archive form: WriteCount, then each key and value.
#pragma once

#include "CMap.h"
#include "CString.h"

extern template class CMap<CString, LPCSTR, CString, LPCSTR>;

class CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap<CString, LPCSTR, CString, LPCSTR>(nBlockSize) {}
};
