#pragma once
// OdGiModelToViewProc ("OdGiModelToViewProc", parent OdRxObject): carries geometry
// from model coordinates (the model input) or eye coordinates (the eye input) to
// output coordinates, through the model transforms pushed by nested blocks, the
// world-to-eye view and the eye-to-output projection, and cuts it by the clip
// boundaries pushed on the way, each in its own clip space. It is not a conveyor
// node: its two inputs and its output are the faces of inner transform nodes and
// clip stages, and every primitive is mapped by those transforms and cut by the
// stages' orthogonal clippers.
//
// A singular matrix where an inverse is needed (a boundary's placement or
// toClipSpace, the eye's coordinate system, a cached inverse) goes to the geometry
// error handler with eSingularMatrix: by default OdError 147 leaves the operation
// before it changes anything; a handler that returns lets the identity stand.

#include "ge/OdGeMatrix3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdGiClipBoundaryData;
class OdGiConveyorContext;
class OdGiConveyorInput;
class OdGiConveyorOutput;
class OdGiDeviation;
class OdGiXform;

class OdGiModelToViewProc : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiModelToViewProc)

    // Handed to the two input transforms and to clip stages pushed afterwards.
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    virtual OdGiConveyorInput& modelInput() = 0;
    virtual OdGiConveyorInput& eyeInput() = 0;
    virtual OdGiConveyorOutput& output() = 0;

    virtual void setEyeToOutputTransform(const OdGeMatrix3d& xfm) = 0;
    virtual const OdGeMatrix3d& eyeToOutputTransform() const = 0;
    // The eye's coordinate system in world coordinates.
    virtual void setWorldToEyeTransform(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                        const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) = 0;
    virtual void setWorldToEyeTransform(const OdGeMatrix3d& xfm) = 0;
    virtual const OdGeMatrix3d& worldToEyeTransform() const = 0;
    virtual const OdGeMatrix3d& eyeToWorldTransform() const = 0;
    virtual const OdGeMatrix3d& modelToEyeTransform() const = 0;
    virtual const OdGeMatrix3d& eyeToModelTransform() const = 0;

    // The pushed matrix applies inside the ones pushed before (top x xfm).
    virtual void pushModelTransform(const OdGeMatrix3d& xfm) = 0;
    // OdError_InvalidIndex on an empty stack.
    virtual void popModelTransform() = 0;
    virtual const OdGeMatrix3d& modelToWorldTransform() const = 0;
    virtual const OdGeMatrix3d& worldToModelTransform() const = 0;

    virtual const OdGiXform& modelInputXform() const = 0;
    virtual OdGiXform& modelInputXform() = 0;
    virtual const OdGiXform& eyeInputXform() const = 0;
    virtual OdGiXform& eyeInputXform() = 0;

    // The second pointer is ignored.
    virtual void pushClipBoundary(OdGiClipBoundaryData* pBoundary, const void* pIgnored) = 0;
    virtual void pushClipBoundary(OdGiClipBoundaryData* pBoundary) = 0;
    // OdError eNotApplicable (4) with no stage.
    virtual void popClipBoundary() = 0;
    virtual bool hasClipStages() const = 0;
    // A boundary on the stack cannot show anything: nothing reaches the output.
    virtual bool isEverythingClipped() const = 0;

    // Per-type deviations (shared, not copied); drops a deviation object set before.
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    // A deviation object (not owned) asked in world coordinates; null drops it, so
    // that the stored values apply again.
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    // The object handed to new clip stages; the node's own face when there is none.
    virtual const OdGiDeviation* deviationSource() const = 0;
    virtual const OdGiDeviation& modelDeviation() const = 0;
    virtual const OdGiDeviation& eyeDeviation() const = 0;

    static void rxInit();
    static void rxUninit();
    // A new node through the registered class (255 when not registered).
    static OdSmartPtr<OdGiModelToViewProc> createObject();
};
typedef OdSmartPtr<OdGiModelToViewProc> OdGiModelToViewProcPtr;
