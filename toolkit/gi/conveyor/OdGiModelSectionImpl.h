#pragma once
// OdGiModelSectionImpl: the model section over its three inner nodes, linked once
// by the constructor:
//   input -> toSectionXform (S) -> sectionClipper -> fromSectionXform (S inverse) -> destination
// The node's input and output are those of the first and the last inner node.
// S is the section transform, preceded by the world-to-plane matrix of the normal
// unless the normal is (0, 0, 1) within the global tolerance.

#include "gi/clip/OdGiOrthoClipperImpl.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/conveyor/OdGiModelSection.h"
#include "gi/conveyor/OdGiXformImpl.h"
#include "runtime/OdRxObjectImpl.h"

class OdGiModelSectionImpl : public OdGiConveyorNodeImpl<OdGiModelSectionImpl, OdGiModelSection> {
public:
    OdGiModelSectionImpl();
    ~OdGiModelSectionImpl() override;

    void addSourceNode(OdGiConveyorOutput& sourceNode) override { m_toSection.input().addSourceNode(sourceNode); }
    void removeSourceNode(OdGiConveyorOutput& sourceNode) override
    {
        m_toSection.input().removeSourceNode(sourceNode);
    }
    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override
    {
        m_fromSection.output().setDestGeometry(destGeometry);
    }
    OdGiConveyorGeometry& destGeometry() const override { return m_fromSection.destGeometry(); }

    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void setSection(OdGiClipBoundaryData* pBoundary) override;
    void setSectionTransform(const OdGeMatrix3d& xfm) override;
    bool isEnabled() const override { return m_bEnabled; }
    void setEnabled(bool bEnabled) override { m_bEnabled = bEnabled; }
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }

    const OdGeVector3d& sectionNormal() const { return m_sectionNormal; }
    const OdGiXformImpl& toSectionXform() const { return m_toSection; }
    const OdGiXformImpl& fromSectionXform() const { return m_fromSection; }
    const OdGiOrthoClipperImpl& sectionClipper() const { return m_clipper; }

protected:
    // The node has no geometry of its own; sources are linked by the inner nodes.
    OdGiConveyorGeometry& sourcesTarget() override { return m_fromSection.destGeometry(); }

private:
    // S for the normal and the matrix; throws (147 by default) for a zero normal.
    static OdGeMatrix3d sectionMatrix(const OdGeVector3d& normal, const OdGeMatrix3d& xfm);
    void applySectionMatrix(const OdGeMatrix3d& section, const OdGeMatrix3d& back);

    bool m_bEnabled = false;
    OdGeVector3d m_sectionNormal{0.0, 0.0, 1.0};
    OdStaticRxObject<OdGiXformImpl> m_toSection;
    OdStaticRxObject<OdGiOrthoClipperImpl> m_clipper;
    OdStaticRxObject<OdGiXformImpl> m_fromSection;
};
