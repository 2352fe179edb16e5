/*
 * Instantiates the string-to-pointer map here; its Serialize throws in both directions.
 */
#include "CMapStringToPtr.h"

template class CMap<CString, LPCSTR, void*, void*>;

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)

void CMapStringToPtr::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
