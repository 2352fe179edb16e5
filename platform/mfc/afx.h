// The framework's core: objects with run-time classes, strings, files, archives, exceptions,
// times, points, sizes and rectangles, and the module state.
#pragma once

#include "AfxTypes.h"
#include "AfxModule.h"
#include "CRuntimeClass.h"
#include "CObject.h"
#include "CException.h"
#include "CString.h"
#include "CFileException.h"
#include "CArchiveException.h"
#include "CTime.h"
#include "CFile.h"
#include "CMemFile.h"
#include "CArchive.h"
#include "CSize.h"
#include "CPoint.h"
#include "CRect.h"
