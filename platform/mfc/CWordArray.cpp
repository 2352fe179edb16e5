/*
 * Supplies the explicit instantiation of CArray<WORD, WORD> that the header declares extern, and
 * the serial class data of CWordArray.
 */
#include "CWordArray.h"

template class CArray<WORD, WORD>;

IMPLEMENT_SERIAL(CWordArray, CObject, 0)
