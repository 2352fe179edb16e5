#pragma once
// OdGiHLRemoverImpl: the hidden-line remover over the geometry simplifier, which
// reduces everything received to polylines (kept as line records) and triangles
// (kept in a spatial index). process tests every segment against the triangles
// whose boxes lie over it and in front of its far end, cuts out the hidden
// intervals and keeps the visible (and, when asked, the hidden) pieces.
//
// Stores are paged, so records, triangles and the vertex copies triangles point
// into never move while geometry accumulates. The traits keys live as long as the
// node. During process the jobs only read the index, triangles and copies; each
// record is written by the one job that took it from the shared cursor.

#include "gi/clip/OdGiHLRemover.h"
#include "gi/clip/PagedStore.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/si/OdSiShape.h"
#include "runtime/OdSiSpatialIndex.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "runtime/OdMutex.h"
#include "runtime/OdThreadPoolService.h"

#include <memory>
#include <vector>

class OdGiHLRemoverImpl : public OdGiConveyorNodeImpl<OdGiHLRemoverImpl, OdGiHLRemover>,
                          public OdGiGeometrySimplifier {
public:
    typedef OdGiHlrResults::Traits TraitsKey;
    typedef OdGiHlrResults::Data LineRecord;
    typedef PagedStore<LineRecord, 1024> RecordStore;

    // A triangle on three vertices of a vertex copy; its box is read through
    // references to its extreme coordinates.
    struct Triangle : public OdSiEntity {
        const OdGePoint3d* vertices[3] = {nullptr, nullptr, nullptr};
        const double* lo[3] = {nullptr, nullptr, nullptr};
        const double* hi[3] = {nullptr, nullptr, nullptr};

        void set(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c);
        bool extents(OdGeExtents3d& extents) const override;
    };
    // The candidate order: nearest first (largest top Z, or smallest bottom Z
    // when Z is inverted), compared as values so that every run gives the same
    // order; equal keys keep the index's order.
    struct TrianglePtrCmp {
        static double key(const Triangle& t) { return *t.hi[2]; }
        static bool nearer(double a, double b) { return a > b; }
    };
    struct TrianglePtrCmpZInv {
        static double key(const Triangle& t) { return *t.lo[2]; }
        static bool nearer(double a, double b) { return a < b; }
    };

    // A parameter interval of a segment.
    struct Interval {
        double s0;
        double s1;
    };
    typedef std::vector<Interval> Intervals;

    // What one running job works with; never shared.
    struct WorkRecord {
        std::vector<const Triangle*> candidates;
        OdArray<OdGePoint3d> visible;
        OdArray<OdGePoint3d> hidden;
        Intervals hiddenIntervals;
        Intervals onEdgeIntervals;
    };

    // The job the threads run: a cursor over the records shared under one lock.
    class Proc : public OdApcAtom {
    public:
        Proc(RecordStore& records);
        void execute(OdRxObject* pRemover) override;
        // The next record to process, or null at the end.
        LineRecord* take();

    private:
        OdMutex m_lock;
        RecordStore::Page* m_pPage;
        unsigned m_index = 0;
        RecordStore::Page* m_pEndPage;
        unsigned m_endCount;
    };

    OdGiHLRemoverImpl();
    ~OdGiHLRemoverImpl() override;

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

    void process() override;
    void enable(bool bEnable) override;
    bool enabled() const override { return m_enabled; }
    void setZInverted(bool bInverted) override { m_zInverted = bInverted; }
    bool isZInverted() const override { return m_zInverted; }
    OdGiHlrResultsPtr results(OdUInt32* pCount) override;
    void clear() override;
    void setCollectHidden(bool bCollect) override { m_collectHidden = bCollect; }
    bool collectsHidden() const override { return m_collectHidden; }

    // Geometry the remover keeps instead of the simplifier's.
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    void polylineOutByIndices(OdInt32 numIndices, const OdInt32* indices) override;
    void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
    void triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal) override;

    // Runs one job: takes records until the cursor reaches the end.
    void execute(Proc& proc) const;

    // The number of jobs process runs (0 until the first enabling).
    OdUInt32 threadCount() const { return m_threadCount; }
    double xyTol() const { return m_xyTol; }
    double zTol() const { return m_zTol; }
    const RecordStore& records() const { return m_records; }
    RecordStore& records() { return m_records; }
    unsigned triangleCount() const { return m_triangles.size(); }
    unsigned vertexCopyCount() const { return m_vertexCopies.size(); }
    const OdSiSpatialIndex& triangleIndex() const { return *m_pTriangleIndex; }

    // Segment against one triangle: 0 wholly hidden, 1 hidden over
    // [smin, smax] (not clipped to [0, 1]), 2 nothing hidden. pOnEdge, when
    // given, tells whether the segment runs along one of the triangle's edges.
    int testSegment(const OdGePoint3d& start, const OdGeVector3d& dir, const Triangle& triangle, double& smin,
                    double& smax, bool* pOnEdge) const;

    // Interval operations with tolerance t (intervals sorted and disjoint).
    static void mergeInterval(Intervals& intervals, double a, double b, double t);
    static Intervals complement(const Intervals& intervals, double t);

private:
    OdGiConveyorGeometry& sourcesTarget() override;
    void setUpThreads();
    void computeTolerances();
    void resetIndex();
    void appendRecord(const OdGePoint3d* points, OdInt32 numPoints, const OdInt32* indices);
    const TraitsKey* currentKey();
    void drawResults();
    template <class TShape, class TCmp>
    void processPolyline(LineRecord& record, WorkRecord& work) const;
    template <class TShape, class TCmp>
    void processSegment(const OdGePoint3d& start, const OdGePoint3d& end, WorkRecord& work) const;
    // Appends the pieces of the segment between the intervals as point pairs.
    static void emitGaps(const Intervals& intervals, const OdGePoint3d& start, const OdGePoint3d& end, double t,
                         OdArray<OdGePoint3d>& out);

    OdSiSpatialIndexPtr m_pTriangleIndex;
    OdThreadPoolServicePtr m_pThreadPool;
    RecordStore m_records;
    PagedStore<Triangle, 1024> m_triangles;
    OdUInt32 m_threadCount = 0;
    PagedStore<OdArray<OdGePoint3d>, 512> m_vertexCopies;
    // Sorted by marker, colour, lineweight; owned.
    std::vector<std::unique_ptr<TraitsKey>> m_traitsKeys;
    // A relative tolerance, not the default absolute one: computeTolerances scales it by the
    // triangles' extents into the xy and z tolerances.
    static constexpr double kRelativeTol = 1e-9;
    double m_paramTol = kRelativeTol;
    double m_xyTol = kRelativeTol;
    double m_zTol = kRelativeTol;
    bool m_enabled = false;
    bool m_zInverted = false;
    bool m_collectHidden = false;
};
