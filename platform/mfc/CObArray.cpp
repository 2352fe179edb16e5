/*
 * Compiles the shared CObject pointer array and its serial class data.
 */
#include "CObArray.h"

template class CArray<CObject*, CObject*>;

IMPLEMENT_SERIAL(CObArray, CObject, 0)
