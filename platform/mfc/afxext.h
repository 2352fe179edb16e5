// Framework extensions: form views, control bars, mini frames.
#pragma once

#include <afxwin.h>

#include "CDialogBar.h"
#include "CFormView.h"
#include "CMiniFrameWnd.h"
