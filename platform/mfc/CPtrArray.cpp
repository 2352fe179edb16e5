/*
 * Instantiates the pointer array's template once and refuses to serialise it.
 */
#include "CPtrArray.h"

template class CArray<void*, void*>;

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

void CPtrArray::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
