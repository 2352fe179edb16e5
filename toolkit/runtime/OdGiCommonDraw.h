#pragma once
// The drawing contexts handed to a drawable: the common context and its
// world and viewport forms, and the viewport a viewport context draws for (see
// OdGiInterfaceClass.h for the accessors).

#include "runtime/OdGiInterfaceClass.h"

class OdGiContext;
class OdGiSubEntityTraits;
class OdGiWorldGeometry;

class OdGiCommonDraw : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiCommonDraw)

public:
    // Why the drawable is being drawn: 2 for display; 7 when only its extents
    // are measured (text then counts by its cell box); 4 when extents are
    // measured from the drawn outlines themselves. Callers may set other kinds
    // that drawables test for (multi-line text draws its decorations its own
    // way under 5).
    virtual OdInt32 regenerationKind() const = 0;
    // True when drawing is to stop.
    virtual bool regenAbort() const = 0;
    virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
    // The graphics context drawing happens in; never null.
    virtual OdGiContext* giContext() const = 0;
};

class OdGiWorldDraw : public OdGiCommonDraw {
    OD_GI_DECLARE_SLOT(OdGiWorldDraw)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual OdGiWorldGeometry& geometry() const = 0;
};

class OdGiViewportDraw : public OdGiCommonDraw {
    OD_GI_DECLARE_SLOT(OdGiViewportDraw)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiViewport : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiViewport)
    OD_GI_DECLARE_RXCLASS()
};
