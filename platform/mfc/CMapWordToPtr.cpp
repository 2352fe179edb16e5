/*
 * Instantiates the word-keyed map once and refuses archiving by throwing.
 */
#include "CMapWordToPtr.h"

template class CMap<WORD, WORD, void*, void*>;

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

void CMapWordToPtr::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
