#pragma once
// OdGiSelector ("OdGiSelector"): the simplest selection node. Whatever primitive
// reaches it is a hit, so it stands behind a node that has already cut away what
// lies outside the selection area. On the first primitive of a drawable it tells
// the reactor of the drawable's description and marks it done (selection flag
// 0x1), so that each drawable is reported once; a nested drawable has its own
// description and is reported apart from its container. It draws nothing.
//
// The reactor and the draw context are set before geometry arrives; without a
// reactor nothing is reported and nothing is marked.

#include "gi/conveyor/OdGiConveyorNode.h"

class OdGiConveyorContext;
class OdGsSelectionReactor;

class OdGiSelector : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiSelector)

    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    // Not owned; null stops the reports.
    virtual void setReactor(OdGsSelectionReactor* pReactor) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiSelector> createObject();
};
typedef OdSmartPtr<OdGiSelector> OdGiSelectorPtr;
