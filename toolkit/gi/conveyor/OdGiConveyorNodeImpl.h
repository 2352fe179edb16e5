#pragma once
// OdGiConveyorNodeImpl: the template base of every concrete node (TNode the
// concrete class, TInterface OdGiConveyorNode or an interface derived from it). It
// is the node's interface, input and output, in this order, and keeps the sources,
// the draw context (not owned; null until set) and the destination (never null; the
// empty geometry until set).
//
// Where the node's sources send is sourcesTarget(): by default the node's own
// geometry (its destination when TNode is no OdGiConveyorGeometry). A node that steps out of
// the chain answers its destination instead and calls retargetSources whenever its
// answer changes.
//
// The destructor does not unlink the sources: an owner unlinks a node before
// releasing its last reference.

#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

#include <type_traits>

class OdGiConveyorContext;

typedef OdArray<OdGiConveyorOutput*, OdMemoryAllocator<OdGiConveyorOutput*>> OdGiConveyorOutputPtrArray;

// Sets every output's destination, in array order.
inline void odgiRetargetOutputs(const OdGiConveyorOutputPtrArray& outputs, OdGiConveyorGeometry& geometry)
{
    for (OdGiConveyorOutput* pOutput : outputs)
        pOutput->setDestGeometry(geometry);
}

template <class TNode, class TInterface = OdGiConveyorNode>
class OdGiConveyorNodeImpl : public TInterface, public OdGiConveyorInput, public OdGiConveyorOutput {
public:
    OdGiConveyorInput& input() override { return *this; }
    OdGiConveyorOutput& output() override { return *this; }

    void addSourceNode(OdGiConveyorOutput& sourceNode) override
    {
        m_sources.append(&sourceNode);
        sourceNode.setDestGeometry(sourcesTarget());
    }
    void removeSourceNode(OdGiConveyorOutput& sourceNode) override
    {
        typename OdGiConveyorOutputPtrArray::size_type index = 0;
        if (m_sources.find(&sourceNode, index)) {
            m_sources.removeAt(index);
            sourceNode.setDestGeometry(odgiEmptyGeometry());
        }
    }
    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override
    {
        m_pDestGeometry = &destGeometry;
        retargetSources(sourcesTarget());
    }
    OdGiConveyorGeometry& destGeometry() const override { return *m_pDestGeometry; }

    // Stores the destination without relinking anything.
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) { m_pDestGeometry = pDestGeometry; }
    // Null clears the context.
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) { m_pDrawContext = pDrawContext; }

    OdGiConveyorContext* drawContext() const { return m_pDrawContext; }
    const OdGiConveyorOutputPtrArray& sources() const { return m_sources; }

protected:
    OdGiConveyorNodeImpl() : m_sources(1, 1) {}
    OdGiConveyorNodeImpl(const OdGiConveyorNodeImpl&) = delete;
    OdGiConveyorNodeImpl& operator=(const OdGiConveyorNodeImpl&) = delete;
    ~OdGiConveyorNodeImpl() override = default;

    virtual OdGiConveyorGeometry& sourcesTarget()
    {
        if constexpr (std::is_base_of_v<OdGiConveyorGeometry, TNode>)
            return *static_cast<TNode*>(this);
        else
            return *m_pDestGeometry;
    }
    void retargetSources(OdGiConveyorGeometry& geometry) { odgiRetargetOutputs(m_sources, geometry); }

    OdGiConveyorOutputPtrArray m_sources;
    OdGiConveyorContext* m_pDrawContext = nullptr;
    OdGiConveyorGeometry* m_pDestGeometry = g_pEmptyGeometry;
};
