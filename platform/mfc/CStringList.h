// CStringList: a list of strings. Archive form: WriteCount, then each string; loading appends.
#pragma once

#include "CList.h"
#include "CString.h"

extern template class CList<CString, const CString&>;

class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList<CString, const CString&>(nBlockSize) {}
};
