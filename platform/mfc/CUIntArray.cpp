/*
 * Instantiates CArray for UINT here; archiving raises a not-supported exception.
 */
#include "CUIntArray.h"

template class CArray<UINT, UINT>;

IMPLEMENT_DYNAMIC(CUIntArray, CObject)

void CUIntArray::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
