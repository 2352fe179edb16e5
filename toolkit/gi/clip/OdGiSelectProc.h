#pragma once
// OdGiSelectProc ("OdGiSelectProc"): the node at the end of a selection conveyor.
// Geometry arrives in view coordinates (x and y on the screen, z the depth). The
// node holds a selection area in x/y, reduces every primitive to simple pieces,
// tests them against the area and tells a selection reactor which drawables were
// hit. It draws nothing.
//
// Hits are reported at once, or, for a point pick in a view whose render mode is
// not 0, collected with their depth and reported nearest first (greatest depth
// first) when the owner calls checkDrawable with a negative value. A drawable is
// named by its path: its description and those that enclose it.
//
// Every draw context given must have a view (else OdError 5, eInvalidInput, and
// the previous context stays); its render mode decides how faces are tested.

#include "gi/conveyor/OdGiConveyorNode.h"
#include "ge/OdGePoint2d.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;
class OdGsSelectionReactor;

class OdGiSelectProc : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiSelectProc)

    // Selection modes.
    enum Mode : OdInt32 {
        // A rectangle by two corners; a drawable all of whose geometry lies inside.
        kWindow = 0,
        // A rectangle by two corners; a drawable any of whose geometry lies inside or crosses.
        kCrossing = 1,
        // An open polyline; a drawable any of whose geometry crosses it.
        kFence = 2,
        // A closed polygon; as kWindow.
        kWindowPolygon = 3,
        // A closed polygon; as kCrossing.
        kCrossingPolygon = 4,
        // A pick rectangle by two corners; as kCrossing, collected by depth in a
        // view that is not in render mode 0.
        kPoint = 16,
    };

    // Sets the area, the mode and the reactor (not owned); asks the reactor once
    // whether it takes paths and answers that. A negative count, or null points
    // with a positive count, throws OdError 5 and changes nothing.
    virtual bool set(const OdGePoint2d* points, OdInt32 count, OdInt32 mode, OdGsSelectionReactor* pReactor) = 0;
    // The area's points (four corners for a rectangle) and the working mode
    // (kPoint while hits are being collected).
    virtual void get(OdArray<OdGePoint2d>& points, OdInt32& mode) const = 0;
    // The owner's per-drawable decision: bit 0x1 ends a drawable, bit 0x2 looks
    // at the view's render mode again, a negative value reports collected hits.
    virtual void checkDrawable(OdInt32 flags) = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiSelectProc> createObject();
};
typedef OdSmartPtr<OdGiSelectProc> OdGiSelectProcPtr;
