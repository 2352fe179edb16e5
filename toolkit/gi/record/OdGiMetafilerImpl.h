/*
 * Joins a conveyor node and a geometry simplifier in one class, so that what is drawn through it
 * ends up in a metafile. Callers set a metafile and a draw context, announce traits with
 * saveTraits and then draw; flush() writes what the class still holds back. The operations share
 * the tail of the record list, the pending traits and the two run buffers, and flushData is where
 * the held back parts become records.
 */
#pragma once
// OdGiMetafilerImpl: the metafiler node over the geometry simplifier, which
// reduces lightweight polylines, NURBS curves, text and shapes into primitives
// that come back to this node's own operations and are recorded there.
//
// Flush masks: bit 1 the pending traits, 2 the polyline run, 4 the shell run.

#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/record/OdGiMetafiler.h"
#include "gi/record/OdGiMetafilerBuffers.h"
#include "gi/record/OdGiTraitsRecorder.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"

// The two bases overlap in names such as setDrawContext, so the calls inside this class name the
// base they mean.
class OdGiMetafilerImpl : public OdGiConveyorNodeImpl<OdGiMetafilerImpl, OdGiMetafiler>,
                          public OdGiGeometrySimplifier {
public:
    // The bits combine: polylineProc passes 1 | 4 = 5 and so leaves an open polyline run alone.
    enum FlushBits : OdUInt32 { kFlushTraits = 1, kFlushPolylines = 2, kFlushShells = 4 };

    OdGiMetafilerImpl();
    ~OdGiMetafilerImpl() override;

    void setMetafile(OdGiGeometryMetafile* pMetafile) override;
    // Ownership stays with the node. The result is null while no metafile is set, and it does not
    // yet contain runs that are still buffered.
    OdGiGeometryMetafile* metafile() const override { return m_pMetafile.get(); }
    // Unlike setMetafile, this throws eInvalidInput on null and does not reset the trait
    // recorders.
    void setMetafileForAppend(OdGiGeometryMetafile* pMetafile) override;
    void setDeviationObject(const OdGiDeviation* pDeviation) override;
    void setDeviationValues(const OdArray<double>& deviations) override;
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;
    // Takes effect when a shell run is flushed, so a change also covers shells that already wait
    // in the buffer.
    void setExtentsMode(OdInt32 mode) override { m_extentsMode = mode; }
    OdInt32 extentsMode() const override { return m_extentsMode; }
    bool saveTraits() override;
    bool saveTraits(const OdGiSubEntityTraitsData* pByBlockTraits) override;
    // The other two overloads end here with the context's effective traits, and return false early
    // when no draw context is set.
    bool saveTraits(const OdGiSubEntityTraitsData& traits, const OdGiSubEntityTraitsData* pByBlockTraits) override;
    void flush(bool force = false) override;
    void addRecord(OdGiGeometryMetafile::Record* pRecord) override;
    void setDestGeometryDirect(OdGiConveyorGeometry& geometry) override { assignDestGeometry(&geometry); }

    // These refer to objects the node holds, so the references must not be kept longer than the
    // node.
    OdGiTraitsRecorderForSubEntityTraits& subEntityRecorder() { return *m_pSubEntityRecorder; }
    OdGiTraitsRecorderForByBlockTraits& byBlockRecorder() { return *m_pByBlockRecorder; }

    using OdGiGeometrySimplifier::rayProc;
    using OdGiGeometrySimplifier::xlineProc;
    // No points, a null vertex list or a missing metafile make this return before any flush, so an
    // open run stays as it is.
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    // Infinite lines and rays leave no record and do not break an open run. The using declarations
    // above keep the simplifier's overloads visible, which the declarations here would otherwise
    // hide.
    void xlineProc(const OdGePoint3d&, const OdGePoint3d&) override {}
    void rayProc(const OdGePoint3d&, const OdGePoint3d&) override {}
    void xlineProc(const OdGePoint3d&, const OdGeVector3d&) override {}
    void rayProc(const OdGePoint3d&, const OdGeVector3d&) override {}
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* pExtrusion) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                         OdInt32 arcType, const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion) override;
    void bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdUInt8* pointTypes,
                            const OdGiFaceData* pFaceData) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) override;
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint) override;
    // None of these leaves a record or flushes anything. boundaryInfoProc does not write to its
    // reference argument, and the two queries answer 0 and false whatever they are asked.
    void extentsProc(const OdGePoint3d*, bool) override {}
    void boundaryInfoProc(const OdGeBoundBlock3d&, OdUInt32&) override {}
    OdUInt32 processingKindQuery() override { return 0; }
    bool boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*) override { return false; }
    void polylineOut(OdInt32, const OdGePoint3d*) override {}

    // Parts that are empty or not named in the mask are skipped, so calling this with nothing held
    // back changes nothing.
    void flushData(OdUInt32 mask);

private:
    bool recordPendingTraits(const OdGiSubEntityTraitsData& traits, const OdGiSubEntityTraitsData* pByBlockTraits);
    // Records the traits that the data will change on replay (with the by-block
    // traits the context answers with).
    void applyDataOverrides(OdUInt32 mask);
    // Null without a draw context; the recorder is then given null as the current traits.
    OdGiSubEntityTraits* currentTraits() const;

    OdGiGeometryMetafilePtr m_pMetafile;
    OdGiTraitsRecorderForSubEntityTraitsPtr m_pSubEntityRecorder;
    OdGiTraitsRecorderForByBlockTraitsPtr m_pByBlockRecorder;
    // Points into the list of m_pMetafile, so it must change together with that member. Null after
    // setMetafile until the first record is added.
    OdGiGeometryMetafile::Record* m_pLastRecord = nullptr;
    OdInt32 m_extentsMode = 0;
    // Borrowed from the caller of saveTraits, and null when no traits wait to be written.
    const OdGiSubEntityTraitsData* m_pPendingTraits = nullptr;
    // Null beside a set m_pPendingTraits means that no by-block traits were given.
    const OdGiSubEntityTraitsData* m_pPendingByBlockTraits = nullptr;
    // At most one of the two buffers holds geometry at a time, because each kind of primitive
    // flushes the other kind's run before it is appended. Their order within flushData therefore
    // does not affect the drawing order.
    OdGiMetafilerPlineBuffer m_plineBuf;
    OdGiMetafilerShellBuffer m_shellBuf;
};
