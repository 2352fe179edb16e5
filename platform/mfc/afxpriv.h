// Framework internals some programs use: the private messages, the layout parameter, the
// window-layer state and print preview.
#pragma once

#include <afxwin.h>

#include "AfxWinState.h"
#include "CPreviewWnd.h"

