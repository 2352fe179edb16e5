// The framework's collection templates: CArray, CList, CMap and the typed pointer collections,
// with their element helpers.
#pragma once

#include "afxcoll.h"

#include "AfxCollectionHelpers.h"
#include "CArray.h"
#include "CList.h"
#include "CMap.h"
#include "CTypedPtrArray.h"
#include "CTypedPtrList.h"
#include "CTypedPtrMap.h"
