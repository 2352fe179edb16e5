/*
 * Holds the single instantiation that the header's extern template declaration relies on.
 */
#include "CByteArray.h"

template class CArray<BYTE, BYTE>;

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
