// The number of GDI objects the process holds, for leak checks in tests.
#pragma once

#include <windows.h>

// GetGuiResources(GR_GDIOBJECTS) where the system answers it; Wine answers 0 there, so under
// Wine the live entries of the process's GDI handle table are counted instead.
DWORD ProcessGdiObjectCount();
