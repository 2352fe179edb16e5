#pragma once
// OdGiConveyorEmbranchment ("OdGiConveyorEmbranchment"): splits one stream into two.
// Every primitive goes to the main destination, then to the second one, with the
// same arguments. With only one output connected the node steps out of the chain
// and its sources draw straight into that output's destination. Text is measured
// once for both branches; text and NURBS curves are simplified here first when
// the draw context asks for it (flags 0x10 and 0x20).

#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;

class OdGiConveyorEmbranchment : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiConveyorEmbranchment)

    virtual OdGiConveyorOutput& secondOutput() = 0;
    // True when a draw context is set and its flags share a bit with the mask.
    virtual bool hasDrawContextFlags(OdUInt32 mask) const = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiConveyorEmbranchment> createObject();
};
typedef OdSmartPtr<OdGiConveyorEmbranchment> OdGiConveyorEmbranchmentPtr;
