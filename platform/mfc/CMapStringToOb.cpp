/*
 * Supplies the single instantiation that the header's extern template declaration promises.
 */
#include "CMapStringToOb.h"

template class CMap<CString, LPCSTR, CObject*, CObject*>;

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
