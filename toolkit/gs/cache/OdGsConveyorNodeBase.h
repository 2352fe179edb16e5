#pragma once
// OdGsConveyorNodeBase: the input and output of a graphics-system conveyor node. It keeps
// the outputs that feed it and its destination (the empty geometry until set). Sources
// send to optionalGeometry() when the node answers one, else straight to the
// destination, so a pure pass-through node stays out of the chain.

#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGsConveyorNodeBase : public OdGiConveyorInput, public OdGiConveyorOutput {
public:
    // Appends the source and points it at this node.
    void addSourceNode(OdGiConveyorOutput& sourceNode) override;
    // Disconnects the first matching source (its destination becomes the empty
    // geometry); nothing for a source that is not connected.
    void removeSourceNode(OdGiConveyorOutput& sourceNode) override;
    // Stores the destination and points every source again.
    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override;
    OdGiConveyorGeometry& destGeometry() const override { return *m_pDestGeometry; }

    // What the sources must feed; null for a pass-through node.
    virtual OdGiConveyorGeometry* optionalGeometry() = 0;

    OdUInt32 numSources() const { return m_sources.size(); }

protected:
    OdGsConveyorNodeBase() = default;
    OdGsConveyorNodeBase(const OdGsConveyorNodeBase&) = delete;
    OdGsConveyorNodeBase& operator=(const OdGsConveyorNodeBase&) = delete;
    ~OdGsConveyorNodeBase() = default;

    OdGiConveyorGeometry& sourcesTarget()
    {
        OdGiConveyorGeometry* pGeometry = optionalGeometry();
        return pGeometry ? *pGeometry : *m_pDestGeometry;
    }

    OdArray<OdGiConveyorOutput*, OdMemoryAllocator<OdGiConveyorOutput*>> m_sources;
    OdGiConveyorGeometry* m_pDestGeometry = g_pEmptyGeometry;
};
