/*
 * Holds the single CArray<DWORD, DWORD> instantiation and CDWordArray's serialization support.
 */
#include "CDWordArray.h"

template class CArray<DWORD, DWORD>;

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
