#include "runtime/OdGiGeometry.h"

OD_GI_DEFINE_SLOT(OdGiGeometry, OdRxObject)
OD_GI_DEFINE_SLOT(OdGiWorldGeometry, OdGiGeometry)
OD_GI_DEFINE_SLOT(OdGiViewportGeometry, OdGiGeometry)
