// Framework common dialogs.
#pragma once

#include <afxwin.h>

#include "CCommonDialog.h"
