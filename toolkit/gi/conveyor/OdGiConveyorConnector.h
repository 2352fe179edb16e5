#pragma once
// The two light joints of a conveyor, plain objects kept inside their owner (no
// reference count, no run-time class).
// OdGiConveyorConnector: an input and an output with no geometry of its own; its
// sources always send straight to its destination. A removed source keeps the
// destination it had.
// OdGiConveyorEntryPoint: only an output, the head of a chain; the owner pushes
// primitives into its destGeometry().

#include "gi/conveyor/OdGiConveyorNodeImpl.h"

class OdGiConveyorConnector : public OdGiConveyorInput, public OdGiConveyorOutput {
public:
    OdGiConveyorConnector() = default;
    OdGiConveyorConnector(const OdGiConveyorConnector&) = delete;
    OdGiConveyorConnector& operator=(const OdGiConveyorConnector&) = delete;
    virtual ~OdGiConveyorConnector() = default;

    void addSourceNode(OdGiConveyorOutput& sourceNode) override;
    void removeSourceNode(OdGiConveyorOutput& sourceNode) override;
    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override;
    OdGiConveyorGeometry& destGeometry() const override { return *m_pDestGeometry; }

    const OdGiConveyorOutputPtrArray& sources() const { return m_sources; }
    // The geometry primitives entering the connector's sources reach.
    OdGiConveyorGeometry& geometry() { return *m_pDestGeometry; }

private:
    OdGiConveyorOutputPtrArray m_sources;
    OdGiConveyorGeometry* m_pDestGeometry = g_pEmptyGeometry;
};

class OdGiConveyorEntryPoint : public OdGiConveyorOutput {
public:
    OdGiConveyorEntryPoint() = default;
    OdGiConveyorEntryPoint(const OdGiConveyorEntryPoint&) = delete;
    OdGiConveyorEntryPoint& operator=(const OdGiConveyorEntryPoint&) = delete;
    virtual ~OdGiConveyorEntryPoint() = default;

    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override { m_pDestGeometry = &destGeometry; }
    OdGiConveyorGeometry& destGeometry() const override { return *m_pDestGeometry; }
    OdGiConveyorGeometry& geometry() { return *m_pDestGeometry; }

private:
    OdGiConveyorGeometry* m_pDestGeometry = g_pEmptyGeometry;
};
