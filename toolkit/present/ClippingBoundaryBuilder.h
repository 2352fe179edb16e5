#pragma once
// ClippingBoundaryBuilder: turns the entity that clips a viewport into plain
// point loops for the viewport's graphics view. The entity is drawn through a
// private base vectorizer whose conveyor ends in Loops, a simplifier that keeps
// every polyline it is given: open pieces that meet end to start join one loop,
// a closed piece always starts its own. Curves are flattened with the deviation
// of the view the loops are meant for, asked through DeviationRedir.
//
// Made on the stack (counting does nothing), given a context and a view, used
// for one build and destroyed. Both hidden-trait bits are shown (vectorize
// flags 0x4 and 0x8), so the clip entity is always drawn.

#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "db/core/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObjectImpl.h"

class OdGsViewImpl;
class OdGsView;

class ClippingBoundaryBuilder : public OdGiBaseVectorizer {
public:
    // The collecting simplifier: loopCount loops whose sizes are loopSizes and
    // whose points follow one another in points.
    class Loops : public OdGiGeometrySimplifier {
    public:
        ~Loops() override;

        using OdGiGeometrySimplifier::polylineOut;
        // A lightweight polyline with widths is taken by its centre line.
        void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm = nullptr, OdUInt32 fromIndex = 0,
                       OdUInt32 toIndex = 0) override;
        void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                          const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
        // The first 2 x 2 vertices as the closed loop A, B, D, C, A; a mesh of
        // fewer rows or columns gives no loop.
        void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                      const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
        // The shell's faces, without face data.
        void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                       const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                       const OdGiVertexData* pVertexData) override;
        // Fewer than 2 points are ignored.
        void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;

        void clear();

        OdInt32 loopCount = 0;
        OdArray<int> loopSizes;
        OdArray<OdGePoint3d> points;
        // Kept for layout; always null here.
        OdRxObjectPtr extra;
    };

    // The deviation source: a bound vectorizing view's deviations, else 0.
    class DeviationRedir : public OdGiDeviation {
    public:
        DeviationRedir() = default;
        DeviationRedir(const DeviationRedir&) = delete;
        DeviationRedir& operator=(const DeviationRedir&) = delete;
        ~DeviationRedir();

        // Drops the previous view; keeps the view's "OdGsViewImpl" interface and
        // the mode when the class is registered and the view answers it, else
        // no view and mode 0.
        void bindView(OdGsView* pView, OdUInt8 mode);
        // The view's deviation of the type at the point, recomputed in mode 0; 0 without a view.
        double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const override;

        OdGsViewImpl* view() const { return m_pView; }
        OdUInt8 mode() const { return m_mode; }

    private:
        OdGsViewImpl* m_pView = nullptr;  // counted
        OdUInt8 m_mode = 0;
    };

    // OdError 255 when a conveyor class the base vectorizer needs is not registered.
    ClippingBoundaryBuilder();
    ~ClippingBoundaryBuilder() override;

    // Null binds the static empty context.
    void setContext(OdGiContext* pContext);
    // Draws the entity of the id: true when it gave at least one loop. An id
    // that does not open gives false; an object that is no entity throws
    // OdError_NotThatKindOfClass.
    bool build(const OdDbObjectId& clipEntityId);

    // DeviationRedir's answer when it has a view, else 0.
    double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const override;

    Loops& loops() { return m_loops; }
    const Loops& loops() const { return m_loops; }
    DeviationRedir& deviationRedir() { return m_deviation; }

private:
    Loops m_loops;
    DeviationRedir m_deviation;
};
