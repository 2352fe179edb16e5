/*
 * Instantiates the pointer list's template once and refuses to serialise it.
 */
#include "CPtrList.h"

template class CList<void*, void*>;

IMPLEMENT_DYNAMIC(CPtrList, CObject)

void CPtrList::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
