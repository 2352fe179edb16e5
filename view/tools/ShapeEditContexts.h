// The geometry contexts of a drawing view's shape edit commands, one of each, made together on
// first use and freed with the view. The trim, fillet and chamfer contexts keep their settings
// (mode, radius, distances) between commands.
#pragma once

#include "shapes/AddContext.h"
#include "shapes/Edge.h"
#include "shapes/ChamferContext.h"
#include "shapes/FilletContext.h"
#include "shapes/TrimContext.h"
#include "view/tools/AttachContext.h"
#include "view/tools/SubContext.h"

struct CShapeEditContexts {
    CAttachContext attach;
    CAddContext add;
    CSubContext sub;
    CTrimContext trim;
    CFilletContext fillet;
    CChamferContext chamfer;
};
