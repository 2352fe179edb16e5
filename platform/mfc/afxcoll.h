// The framework's collection classes of objects, pointers, strings and numbers.
#pragma once

#include "afx.h"

#include "CObList.h"
#include "CPtrList.h"
#include "CStringList.h"
#include "CObArray.h"
#include "CPtrArray.h"
#include "CByteArray.h"
#include "CWordArray.h"
#include "CDWordArray.h"
#include "CUIntArray.h"
#include "CStringArray.h"
#include "CMapStringToPtr.h"
#include "CMapStringToOb.h"
#include "CMapStringToString.h"
#include "CMapPtrToPtr.h"
#include "CMapWordToPtr.h"
