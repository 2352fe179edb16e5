#pragma once
// OdGsViewVectorizer: what a vectorizing view asks of the vectorizer it draws, selects
// and measures through. A view obtains one for a task (OdGsViewImpl::getVectorizer)
// and gives it back when done; the graphics-system vectorizer implements it.

#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "runtime/OdRxObject.h"

class OdGiContext;
class OdGsFiler;
class OdGsSelectionReactor;
class OdGsViewImpl;

class OdGsViewVectorizer {
public:
    virtual ~OdGsViewVectorizer() = default;

    // Binds the vectorizer to the view it works for.
    virtual void setUp(OdGsViewImpl& view) = 0;
    virtual void beginView() = 0;
    // Walks the view's root drawables, regenerates what is stale and draws.
    virtual void updateView() = 0;
    virtual void endView() = 0;
    // Whether the drawing just done was cut short.
    virtual bool abortRequested() = 0;
    // Selects by device points, telling the reactor what was hit.
    virtual void select(const OdGePoint2d* pPoints, int numPoints, OdGsSelectionReactor* pReactor,
                        OdInt32 mode) = 0;
    // The eye-space extents of what the view shows; false when it shows nothing.
    virtual bool eyeExtents(OdGeBoundBlock3d& extents) = 0;
    // The worker slot the vectorizer runs in during an update (0 otherwise).
    virtual OdUInt32 threadIndex() const = 0;
    virtual void setThreadIndex(OdUInt32 index) = 0;
    // The eye-to-world matrix of its model-to-eye stage.
    virtual OdGeMatrix3d eyeToWorldMatrix() const = 0;
    // The graphics context the vectorizer draws with (null when it has none).
    virtual OdGiContext* drawContext() const { return nullptr; }
    // The graphics cache: writes data cached for a root drawable (false when it
    // cannot) and reads such data back (null when it cannot).
    virtual bool saveCachedData(const OdRxObject*, OdGsFiler&) { return false; }
    virtual OdRxObjectPtr loadCachedData(OdGsFiler&) { return OdRxObjectPtr(); }
};
