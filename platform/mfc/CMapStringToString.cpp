/*
 * Emits the template's code once, plus the class's serialization support.
 */
#include "CMapStringToString.h"

template class CMap<CString, LPCSTR, CString, LPCSTR>;

IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
