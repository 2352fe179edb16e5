/*
 * Instantiates the pointer map once for all users; archiving it throws.
 */
#include "CMapPtrToPtr.h"

template class CMap<void*, void*, void*, void*>;

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

void CMapPtrToPtr::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
