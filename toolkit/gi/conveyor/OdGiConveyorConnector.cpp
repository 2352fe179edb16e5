/*
 * Keeps registered sources aimed at the current destination: a source receives it on joining, and
 * a later change is handed to odgiRetargetOutputs together with the whole list.
 */
#include "gi/conveyor/OdGiConveyorConnector.h"

void OdGiConveyorConnector::addSourceNode(OdGiConveyorOutput& sourceNode)
{
    m_sources.append(&sourceNode);
    sourceNode.setDestGeometry(*m_pDestGeometry);
}

void OdGiConveyorConnector::removeSourceNode(OdGiConveyorOutput& sourceNode)
{
    OdGiConveyorOutputPtrArray::size_type index = 0;
    if (m_sources.find(&sourceNode, index))
        m_sources.removeAt(index);
}

void OdGiConveyorConnector::setDestGeometry(OdGiConveyorGeometry& destGeometry)
{
    m_pDestGeometry = &destGeometry;
    odgiRetargetOutputs(m_sources, destGeometry);
}
