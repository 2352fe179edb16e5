// Common ground of the framework headers: the Win32 types (8-bit API, UNICODE never defined),
// the framework's calling-convention macros, POSITION for list and map iteration, and the
// debugging macros, which compile to nothing in our builds but keep their operands type-checked.
#pragma once

#include <windows.h>
// Names such as GetFileTitle are macros of the common dialogs; members of the same names must
// see them in every translation unit, lean or not.
#include <commdlg.h>

#include <cstddef>
#include <cstdint>

#ifndef AFXAPI
#define AFXAPI
#endif
#ifndef AFX_CDECL
#define AFX_CDECL
#endif

// An opaque iteration handle of the lists and maps: a node address, never dereferenced by callers.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1L))

// Release-build checks: never evaluated, but the expression must compile.
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)sizeof(p))
#define ASSERT_KINDOF(class_name, object) ((void)sizeof(object))
inline void AFX_CDECL AfxTrace(const char*, ...) {}
#define TRACE ::AfxTrace
#define TRACE0(s) ((void)0)

class CObject;
struct CRuntimeClass;
class CArchive;
class CString;
class CFile;
class CDocument;
class CWinApp;
