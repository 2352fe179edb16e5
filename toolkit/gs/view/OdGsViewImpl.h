#pragma once
// OdGsViewImpl: the graphics-system view with the generic camera and transforms of
// TGsViewImpl; it adds no operation of its own. The vectorizing view derives from it.

#include "gs/view/TGsViewImpl.h"

class OdGsViewImpl : public TGsViewImpl {
};
