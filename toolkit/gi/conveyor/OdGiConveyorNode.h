#pragma once
// The conveyor's node model. An output knows one destination geometry; an input
// knows the outputs that feed it (its sources). Joining an output to a node's input
// lets the node decide where the output sends: to the node's own geometry while the
// node is active, straight to the node's destination while it is not, so that a
// node with nothing to do steps out of the chain without being unlinked.
//
// OdGiConveyorNode is the reference-counted interface of every node (run-time class
// "OdGiConveyorNode", abstract). Nodes are linked, changed and used by one thread at
// a time; only their reference counts are atomic.

#include "runtime/OdRxObject.h"

class OdGiConveyorGeometry;

class OdGiConveyorOutput;

class OdGiConveyorInput {
public:
    // Adds the output to the sources and sets its destination.
    virtual void addSourceNode(OdGiConveyorOutput& sourceNode) = 0;
    // Removes the first entry of the output from the sources; nothing when absent.
    virtual void removeSourceNode(OdGiConveyorOutput& sourceNode) = 0;

protected:
    ~OdGiConveyorInput() = default;
};

class OdGiConveyorOutput {
public:
    virtual void setDestGeometry(OdGiConveyorGeometry& destGeometry) = 0;
    virtual OdGiConveyorGeometry& destGeometry() const = 0;

protected:
    ~OdGiConveyorOutput() = default;
};

class OdGiConveyorNode : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiConveyorNode)

    virtual OdGiConveyorInput& input() = 0;
    virtual OdGiConveyorOutput& output() = 0;

    // Registers the class under OdRxObject (313 when registered already); unregisters
    // it (255 when not registered).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiConveyorNode> OdGiConveyorNodePtr;
