/*
 * Provides the one explicit instantiation of the string list template and its serialization
 * support.
 */
#include "CStringList.h"

template class CList<CString, const CString&>;

IMPLEMENT_SERIAL(CStringList, CObject, 0)
