/*
 * Provides the one explicit instantiation of the string array template and its serialization
 * support.
 */
#include "CStringArray.h"

template class CArray<CString, const CString&>;

IMPLEMENT_SERIAL(CStringArray, CObject, 0)
