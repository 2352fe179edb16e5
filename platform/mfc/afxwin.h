// The framework's drawing and window classes.
#pragma once

#include <afx.h>

#include "AfxWindowHandle.h"
#include "CBitmap.h"
#include "CBrush.h"
#include "CClientDC.h"
#include "CDC.h"
#include "CFont.h"
#include "CGdiObject.h"
#include "CMetaFileDC.h"
#include "CPaintDC.h"
#include "CPalette.h"
#include "CPen.h"
#include "CRgn.h"
#include "CWindowDC.h"
#include "GdiplusSession.h"
