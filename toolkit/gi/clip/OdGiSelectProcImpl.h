#pragma once
// OdGiSelectProcImpl: the selection processor over the geometry simplifier. The
// simplifier reduces what arrives to polylines and triangles, which end in the
// polyline test and the triangle test; shells and texts that lie wholly inside a
// rectangular area are accepted by their points without being broken up, and
// boundedBlockProc lets the owner skip what lies wholly outside.
//
// Selection flags set on the drawable descriptions are those of
// OdGiDrawableDesc. Collected hits keep their paths in a tree of copied
// descriptions (PathSaverElement), shared by every record of the same path; an
// element keeps a model-to-eye transform only when it differs from the view's,
// and shares an equal sibling's.

#include "ge/OdGeExtents2d.h"
#include "ge/OdGeMatrix3d.h"
#include "gi/clip/OdGiDrawableDesc.h"
#include "gi/clip/OdGiPathNode.h"
#include "gi/clip/OdGiSelectProc.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"

#include <memory>
#include <vector>

class OdGiLocalDrawableDesc;
class OdGiViewport;

class OdGiSelectProcImpl : public OdGiConveyorNodeImpl<OdGiSelectProcImpl, OdGiSelectProc>,
                           public OdGiGeometrySimplifier {
public:
    // A saved copy of one drawable description in the tree of collected paths.
    // It owns its children.
    class PathSaverElement : public OdGiDrawableDesc, public OdGiPathNode {
    public:
        PathSaverElement() = default;
        PathSaverElement(const OdGiDrawableDesc& source, PathSaverElement* pParentElement);

        const OdGiPathNode* parent() const override { return static_cast<const PathSaverElement*>(pParent); }
        OdDbStub* persistentDrawableId() const override { return persistId; }
        const OdGiDrawable* transientDrawable() const override { return pDrawable; }
        OdInt32 selectionMarker() const override { return marker; }

        std::vector<std::unique_ptr<PathSaverElement>> children;
        OdInt32 marker = -1;
        std::shared_ptr<const OdGeMatrix3d> transform;
    };

    // Bits of HitRecord::flags.
    enum HitFlags : OdUInt32 {
        kMinDepthSet = 1,
        kMaxDepthSet = 2,
        kFaceHit = 4,
    };

    struct HitRecord {
        PathSaverElement* path = nullptr;
        OdInt32 marker = 0;
        double minDepth = 1.7976931348623157e308;
        double maxDepth = 1.7976931348623157e308;
        OdUInt32 flags = 0;
        OdUInt32 order = 0;
    };

    OdGiSelectProcImpl() = default;
    ~OdGiSelectProcImpl() override = default;

    bool set(const OdGePoint2d* points, OdInt32 count, OdInt32 mode, OdGsSelectionReactor* pReactor) override;
    void get(OdArray<OdGePoint2d>& points, OdInt32& mode) const override;
    void checkDrawable(OdInt32 flags) override;
    void setDeviation(const OdGiDeviation* pDeviation) override { OdGiGeometrySimplifier::setDeviation(pDeviation); }
    void setDeviation(const OdArray<double>& deviations) override
    {
        OdGiGeometrySimplifier::setDeviation(deviations);
    }
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }

    // What a test may look at: the record being filled and the finished ones.
    const HitRecord& currentHit() const { return m_currentHit; }
    const std::vector<HitRecord>& hits() const { return m_hits; }
    bool collectsPaths() const { return m_collectPaths; }
    bool reactorTakesPaths() const { return m_reactorTakesPaths; }

    // Geometry (OdGiSelectProcTests.cpp).
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                  OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                  const OdGeVector3d* pExtrusion) override;
    void textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                    OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                    const OdGeExtents3d* pTextBoxes) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void rayProc(const OdGePoint3d& base, const OdGeVector3d& direction) override;
    void extentsProc(const OdGePoint3d*, bool) override {}
    void boundaryInfoProc(const OdGeBoundBlock3d&, OdUInt32&) override {}
    OdUInt32 processingKindQuery() override { return 2; }
    bool boundedBlockProc(OdUInt32 code, const OdGePoint3d& point, const OdGeBoundBlock3d* pBlock) override;
    void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
    void triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal) override;

protected:
    OdGiConveyorGeometry& sourcesTarget() override { return static_cast<OdGiGeometrySimplifier&>(*this); }

private:
    bool isWindowMode() const { return m_mode == kWindow || m_mode == kWindowPolygon; }
    // The view's render mode; 0 without a context.
    OdInt32 viewRenderMode() const;
    // The description of the drawable being drawn, null between drawables.
    OdGiLocalDrawableDesc* currentDesc() const;
    const OdGiViewport& viewport() const;
    // Asks the reactor about the current marked description; 0 without one.
    OdUInt32 callSelected();
    void reportHit();
    bool boxTest(OdInt32 count, const OdGePoint3d* points);
    void polylineTest(OdInt32 count, const OdGePoint3d* points);
    void lineTest(const OdGePoint3d& base, const OdGeVector3d& direction, bool ray);
    // Where a point lies against the area's polygon: 0 outside, 1 on an edge, 2 inside.
    int classifyPoint(const OdGePoint2d& point) const;
    void recordDepth(const OdGePoint3d& point, bool finish = false, bool keepMaximum = false);
    bool currentHitMatchesChain() const;
    PathSaverElement* pathElementFor(const OdGiLocalDrawableDesc& desc, PathSaverElement& parentElement);
    void resetCollected();
    void reportCollected();
    bool isNestedPart(const OdGiDrawableDesc& desc) const;

    OdArray<OdGePoint2d> m_selectionPoints;
    OdInt32 m_mode = kCrossing;
    OdInt32 m_requestedMode = kCrossing;
    OdGsSelectionReactor* m_pReactor = nullptr;
    OdGeExtents2d m_selectionBox;
    bool m_boxIsArea = false;
    bool m_reactorTakesPaths = true;
    bool m_collectPaths = false;
    bool m_inFace = false;
    PathSaverElement m_pathRoot;
    std::vector<HitRecord> m_hits;
    HitRecord m_currentHit;
};
