// Framework wrappers of the common controls.
#pragma once

#include <afxwin.h>

#include "CImageList.h"
#include "CSliderCtrl.h"
#include "CSpinButtonCtrl.h"
#include "CToolTipCtrl.h"
