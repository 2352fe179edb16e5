#pragma once
// Scoped changes of conveyor outputs that the graphics-system vectorizer's passes make
// for their duration, and the empty box they start from.

#include "ge/OdGeExtents3d.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/conveyor/OdGiConveyorNode.h"

namespace gs_output_scopes {

inline OdGeExtents3d emptyBox()
{
    return OdGeExtents3d(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
}

// Connects a conveyor output to a node's input for the life of the object, giving the
// output back the destination it had.
class OutputSplice {
public:
    OutputSplice(OdGiConveyorOutput& output, OdGiConveyorInput& input)
        : m_output(output), m_input(input), m_pPrevious(&output.destGeometry())
    {
        m_input.addSourceNode(m_output);
    }
    ~OutputSplice()
    {
        m_input.removeSourceNode(m_output);
        m_output.setDestGeometry(*m_pPrevious);
    }
    OutputSplice(const OutputSplice&) = delete;
    OutputSplice& operator=(const OutputSplice&) = delete;

private:
    OdGiConveyorOutput& m_output;
    OdGiConveyorInput& m_input;
    OdGiConveyorGeometry* m_pPrevious;
};

// Sends a conveyor output to the empty geometry for the life of the object.
class OutputMute {
public:
    explicit OutputMute(OdGiConveyorOutput& output) : m_output(output), m_pPrevious(&output.destGeometry())
    {
        m_output.setDestGeometry(*g_pEmptyGeometry);
    }
    ~OutputMute() { m_output.setDestGeometry(*m_pPrevious); }
    OutputMute(const OutputMute&) = delete;
    OutputMute& operator=(const OutputMute&) = delete;

private:
    OdGiConveyorOutput& m_output;
    OdGiConveyorGeometry* m_pPrevious;
};

}  // namespace gs_output_scopes
