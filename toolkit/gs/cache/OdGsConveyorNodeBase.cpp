/*
 * Points sources at what sourcesTarget answers when they are attached and again on a new
 * destination, so sources and destination may be set in either order.
 */
#include "gs/cache/OdGsConveyorNodeBase.h"

void OdGsConveyorNodeBase::addSourceNode(OdGiConveyorOutput& sourceNode)
{
    m_sources.append(&sourceNode);
    sourceNode.setDestGeometry(sourcesTarget());
}

void OdGsConveyorNodeBase::removeSourceNode(OdGiConveyorOutput& sourceNode)
{
    OdUInt32 index = 0;
    if (m_sources.find(&sourceNode, index)) {
        m_sources.removeAt(index);
        sourceNode.setDestGeometry(odgiEmptyGeometry());
    }
}

void OdGsConveyorNodeBase::setDestGeometry(OdGiConveyorGeometry& destGeometry)
{
    // Stored before sourcesTarget is asked, because a pass-through node answers with this very
    // member.
    m_pDestGeometry = &destGeometry;
    OdGiConveyorGeometry& target = sourcesTarget();
    for (OdGiConveyorOutput* pSource : m_sources)
        pSource->setDestGeometry(target);
}
