/*
 * Compiles the shared CObject pointer list and its serial class data.
 */
#include "CObList.h"

template class CList<CObject*, CObject*>;

IMPLEMENT_SERIAL(CObList, CObject, 0)
