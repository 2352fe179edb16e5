#pragma once
// OdGiModelSection ("OdGiModelSection"): cuts geometry by a section, a 2D boundary
// with front and back limits set in the plane of a normal. Geometry is carried
// into the section's coordinates, cut there by an orthogonal clipper and carried
// back, so that what leaves the node is in the coordinates it entered with. While
// it has nothing to do (a new node) every inner node steps out of the chain.
//
// The enabled flag is only reported: whoever owns the node decides from it
// whether to keep the node in a conveyor.

#include "gi/conveyor/OdGiConveyorNode.h"

class OdGeMatrix3d;
class OdGiClipBoundaryData;
class OdGiConveyorContext;

class OdGiModelSection : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiModelSection)

    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    // Takes the record's normal, boundary and limits and enables the node. Null only
    // reports the node disabled: it goes on cutting by what it had. A normal of zero
    // length reports eSingularMatrix to the geometry error handler (by default
    // OdError 147, nothing changed).
    virtual void setSection(OdGiClipBoundaryData* pBoundary) = 0;
    // The matrix into section coordinates, taken into the plane of the section's
    // normal; enables the node.
    virtual void setSectionTransform(const OdGeMatrix3d& xfm) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool bEnabled) = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;

    static void rxInit();
    static void rxUninit();
    // A new node through the registered class (255 when not registered).
    static OdSmartPtr<OdGiModelSection> createObject();
};
typedef OdSmartPtr<OdGiModelSection> OdGiModelSectionPtr;
