/*
 * Turns drawing calls into a linked list of metafile records that keeps the drawing order.
 * Incoming traits are held back as pointers and written with the next primitive or a forced flush,
 * while polylines and shells collect in two run buffers so that compatible neighbours share one
 * record. flushData turns what is held back into records, and addRecord hangs them behind
 * m_pLastRecord. The drawing operations here therefore flush whatever must come before them, then
 * buffer or record their own geometry. A metafile has to be set before drawing, or the geometry is
 * dropped.
 */
#include "gi/record/OdGiMetafilerImpl.h"

#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/record/OdGiGeometryMetafileRecords.h"

namespace {

// saveTraits tests this bit in the drawFlags of the incoming traits, and other bits do not matter
// to the test: 0x6 & 0x2 gives 0x2 and passes, 0x4 & 0x2 gives 0 and lets the polyline run be
// closed.
constexpr OdUInt32 kDrawFlagKeepsRuns = 0x2;

}  // namespace

OD_RX_DEFINE_CLASS(OdGiMetafiler, OdGiConveyorNode)

void OdGiMetafiler::rxInit()
{
    // createObject() depends on this registration; between rxUninit and the next rxInit it throws
    // instead of returning a node.
    odgiRegisterNodeClass(g_pDesc, u"OdGiMetafiler", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiMetafilerImpl, OdGiMetafiler>);
}

void OdGiMetafiler::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiMetafiler> OdGiMetafiler::createObject()
{
    return odgiCreateNode<OdGiMetafiler>();
}

// Both recorders live as long as the node, so the code dereferences them without a null test;
// setMetafile resets them instead of making new ones.
OdGiMetafilerImpl::OdGiMetafilerImpl()
    : m_pSubEntityRecorder(OdRxObjectImpl<OdGiTraitsRecorderForSubEntityTraits>::createObject()),
      m_pByBlockRecorder(OdRxObjectImpl<OdGiTraitsRecorderForByBlockTraits>::createObject())
{
}

// Nothing is flushed here. Runs still in the buffers reach the metafile through flush() or a
// change of metafile, so one of these has to come before the last reference goes.
OdGiMetafilerImpl::~OdGiMetafilerImpl() = default;

// Switches to another metafile, or detaches with null. Buffered runs belong to the old metafile
// and are written there first; traits that are pending with no buffered geometry are dropped,
// since flush(false) returns early for them.
void OdGiMetafilerImpl::setMetafile(OdGiGeometryMetafile* pMetafile)
{
    if (!m_pMetafile.isNull())
        flush(false);
    m_pLastRecord = nullptr;
    m_pMetafile = pMetafile;
    m_pPendingTraits = nullptr;
    m_pPendingByBlockTraits = nullptr;
    if (pMetafile) {
        // The new recording starts without earlier traits, so the recorders must forget what they
        // wrote before; otherwise the next traits would be compared with records of another
        // metafile.
        m_pSubEntityRecorder->reset();
        m_pByBlockRecorder->reset();
        m_pByBlockRecorder->setEnabled(false);
    }
}

void OdGiMetafilerImpl::setMetafileForAppend(OdGiGeometryMetafile* pMetafile)
{
    // Null is refused before the flush, so a failing call leaves the current metafile, the runs
    // and the tail as they were.
    if (!pMetafile)
        throw OdError(eInvalidInput);
    // The flush has to precede the walk below: if pMetafile is already the current metafile, the
    // flushed runs become part of the list whose tail is looked up.
    if (!m_pMetafile.isNull())
        flush(false);
    m_pMetafile = pMetafile;
    // Finds the last record by walking the whole list, so the cost grows with its length. An empty
    // list leaves m_pLastRecord null.
    m_pLastRecord = pMetafile->head();
    while (m_pLastRecord && m_pLastRecord->next)
        m_pLastRecord = m_pLastRecord->next;
}

void OdGiMetafilerImpl::setDeviationObject(const OdGiDeviation* pDeviation)
{
    OdGiGeometrySimplifier::setDeviation(pDeviation);
}

void OdGiMetafilerImpl::setDeviationValues(const OdArray<double>& deviations)
{
    OdGiGeometrySimplifier::setDeviation(deviations);
}

void OdGiMetafilerImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    // Both bases have to be told. This class reads the simplifier's context, so setting the node's
    // alone would make saveTraits return false.
    OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

OdGiSubEntityTraits* OdGiMetafilerImpl::currentTraits() const
{
    OdGiConveyorContext* pContext = OdGiGeometrySimplifier::drawContext();
    return pContext ? &pContext->subEntityTraits() : nullptr;
}

bool OdGiMetafilerImpl::saveTraits()
{
    // With the by-block recorder off, recordPendingTraits skips the by-block traits, and
    // applyDataOverrides can tell that the context answered without any.
    m_pByBlockRecorder->setEnabled(false);
    return saveTraits(nullptr);
}

bool OdGiMetafilerImpl::saveTraits(const OdGiSubEntityTraitsData* pByBlockTraits)
{
    OdGiConveyorContext* pContext = OdGiGeometrySimplifier::drawContext();
    if (!pContext)
        return false;
    return saveTraits(pContext->effectiveTraits(), pByBlockTraits);
}

// Notes traits as pending without copying them. Both objects are read when the traits are flushed,
// so they must live until then, and changes made to them in between are recorded too. The open
// runs were drawn under the previous traits and are written first. A second call before the flush
// replaces the first; without a metafile nothing becomes pending and the result is false.
bool OdGiMetafilerImpl::saveTraits(const OdGiSubEntityTraitsData& traits,
                                   const OdGiSubEntityTraitsData* pByBlockTraits)
{
    // With flag 0x2 an unchanged notification leaves the polyline run open.
    if ((traits.drawFlags & kDrawFlagKeepsRuns) && m_pSubEntityRecorder->hasRecorded() &&
        m_pSubEntityRecorder->changedMask(traits, currentTraits()) == 0)
        flushData(kFlushShells);
    else
        flushData(kFlushPolylines | kFlushShells);
    if (m_pMetafile.isNull())
        return false;
    m_pPendingTraits = &traits;
    m_pPendingByBlockTraits = pByBlockTraits;
    return true;
}

// With both buffers empty and force false this returns early, and pending traits go on waiting for
// the next primitive. With force they are written even if no geometry follows.
void OdGiMetafilerImpl::flush(bool force)
{
    if (!force && m_plineBuf.isEmpty() && m_shellBuf.isEmpty())
        return;
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
}

// Takes ownership of pRecord: it is deleted when no metafile is set, otherwise it joins the list,
// and the record that appendRecord returns is the insertion point for the next call.
void OdGiMetafilerImpl::addRecord(OdGiGeometryMetafile::Record* pRecord)
{
    if (m_pMetafile.isNull()) {
        delete pRecord;
        return;
    }
    m_pLastRecord = m_pMetafile->appendRecord(pRecord, m_pLastRecord);
}

// Writes the held back parts that the mask names. Traits can go first because saveTraits closes
// the runs before it notes new ones; the exception is a polyline run kept open under unchanged
// traits, for which the order makes no difference.
void OdGiMetafilerImpl::flushData(OdUInt32 mask)
{
    if ((mask & kFlushTraits) && m_pPendingTraits) {
        const OdGiSubEntityTraitsData* pTraits = m_pPendingTraits;
        const OdGiSubEntityTraitsData* pByBlock = m_pPendingByBlockTraits;
        // Cleared before recording, since recordTraits is handed this node and could come back to
        // it. A nested flush, or one after an exception, then finds nothing pending and does not
        // write the same traits twice.
        m_pPendingTraits = nullptr;
        m_pPendingByBlockTraits = nullptr;
        recordPendingTraits(*pTraits, pByBlock);
    }
    if ((mask & kFlushPolylines) && !m_plineBuf.isEmpty()) {
        OdGiGeometryMetafile::Record* pRecord = nullptr;
        try {
            pRecord = m_plineBuf.makeRecord();
        } catch (...) {
            // A run whose record cannot be built is dropped, so the next flush does not meet the
            // same data again; the exception still reaches the caller.
            m_plineBuf.clear();
            throw;
        }
        m_plineBuf.clear();
        addRecord(pRecord);
    }
    if ((mask & kFlushShells) && !m_shellBuf.isEmpty()) {
        OdGiGeometryMetafile::Record* pRecord = nullptr;
        try {
            // The context and the extents mode count as they are at the flush, not as they were
            // when the shells were appended.
            pRecord = m_shellBuf.makeRecord(OdGiGeometrySimplifier::drawContext(), m_extentsMode);
        } catch (...) {
            m_shellBuf.clear();
            throw;
        }
        m_shellBuf.clear();
        addRecord(pRecord);
    }
}

bool OdGiMetafilerImpl::recordPendingTraits(const OdGiSubEntityTraitsData& traits,
                                            const OdGiSubEntityTraitsData* pByBlockTraits)
{
    if (m_pMetafile.isNull())
        return false;
    // The result reports on the sub-entity traits alone; what the by-block recorder returns below
    // is not looked at.
    const bool result = m_pSubEntityRecorder->recordTraits(*this, traits, currentTraits());
    if (m_pByBlockRecorder->enabled()) {
        if (pByBlockTraits) {
            m_pByBlockRecorder->recordTraits(*this, *pByBlockTraits, nullptr);
        } else {
            // The recorder is on but no by-block traits were given, so default-constructed ones
            // are recorded in their place.
            const OdGiSubEntityTraitsData defaults;
            m_pByBlockRecorder->recordTraits(*this, defaults, nullptr);
        }
    }
    return result;
}

// Puts the right traits ahead of a shell or mesh whose data overrides some, such as per-face
// colours. The by-block recorder is switched on for this call, the context is notified and can
// answer through saveTraits, and what became pending is written at once. A mask of 0 means no
// override and ends the call.
void OdGiMetafilerImpl::applyDataOverrides(OdUInt32 mask)
{
    if (!mask)
        return;
    m_pSubEntityRecorder->setPendingMask(0);
    m_pByBlockRecorder->setEnabled(true);
    if (OdGiConveyorContext* pContext = OdGiGeometrySimplifier::drawContext())
        pContext->onTraitsModified();
    // Read before the recorder is switched off below. If the context answered through the
    // argument-less saveTraits(), the recorder is already off and no mask is carried over to the
    // next recording.
    const bool stillEnabled = m_pByBlockRecorder->enabled();
    try {
        flushData(kFlushTraits);
    } catch (...) {
        // The switch must not outlast a failed call, or later plain traits would be recorded
        // together with by-block ones.
        m_pByBlockRecorder->setEnabled(false);
        throw;
    }
    m_pByBlockRecorder->setEnabled(false);
    // The traits the data changes are written again at the next recording.
    if (stillEnabled)
        m_pSubEntityRecorder->setPendingMask(mask);
}

void OdGiMetafilerImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                     const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker)
{
    if (numPoints <= 0 || !vertexList || m_pMetafile.isNull())
        return;
    // Mask 1 | 4 = 5: shells drawn earlier must be written before this polyline, while an open
    // polyline run stays open for it to join.
    flushData(kFlushTraits | kFlushShells);
    if (!m_plineBuf.tryAppend(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker)) {
        flushData(kFlushPolylines);
        // The run is empty now, so the polyline that did not match the previous ones starts a new
        // run.
        m_plineBuf.tryAppend(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
    }
}

void OdGiMetafilerImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                    const OdGeVector3d* pExtrusion)
{
    if (numPoints <= 0 || m_pMetafile.isNull())
        return;
    // A polygon is not merged, so all that was drawn before it has to be in the list already (1 |
    // 2 | 4 = 7). Flushing before the record is created also means that a failed creation loses
    // the polygon and nothing drawn earlier.
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(RecPolygon::create(numPoints, vertexList, pNormal, pExtrusion));
}

void OdGiMetafilerImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                 const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                 const OdGiVertexData* pVertexData)
{
    if (m_pMetafile.isNull())
        return;
    // setDataOverrides gives the mask of traits that this data replaces; applying it before the
    // mesh record is built puts the matching traits ahead of the mesh.
    applyDataOverrides(m_pSubEntityRecorder->setDataOverrides(pEdgeData, pFaceData, pVertexData));
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(new RecMesh(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData));
}

void OdGiMetafilerImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                  const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    if (m_pMetafile.isNull())
        return;
    applyDataOverrides(m_pSubEntityRecorder->setDataOverrides(pEdgeData, pFaceData, pVertexData));
    // The shell bit is left out so that this shell can still join an open shell run.
    flushData(kFlushTraits | kFlushPolylines);
    if (m_shellBuf.tryAppend(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData,
                             nullptr))
        return;
    flushData(kFlushShells);
    // A shell the buffer refuses, for instance one with per-face colours, gets its own record once
    // the older run is out.
    addRecord(new RecShell(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData));
}

void OdGiMetafilerImpl::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                           OdInt32 faceListSize, const OdInt32* faceList, const OdUInt8* pointTypes,
                                           const OdGiFaceData* pFaceData)
{
    if (m_pMetafile.isNull())
        return;
    // Only the face data can change traits here; its mask is kept even when 0.
    applyDataOverrides(m_pSubEntityRecorder->setDataOverrides(nullptr, pFaceData, nullptr));
    flushData(kFlushTraits | kFlushPolylines);
    // The point types travel with the faces into the run; shellProc passes null in this place.
    if (m_shellBuf.tryAppend(numVertices, vertexList, faceListSize, faceList, nullptr, pFaceData, nullptr,
                             pointTypes))
        return;
    flushData(kFlushShells);
    addRecord(new RecShell(numVertices, vertexList, faceListSize, faceList, nullptr, pFaceData, nullptr));
}

void OdGiMetafilerImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                   const OdGeVector3d* pExtrusion)
{
    if (m_pMetafile.isNull())
        return;
    // Circles and arcs are recorded in the form they were called with and not merged, so the full
    // flush is what keeps them in drawing order.
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(new RecCircle3pt(first, second, third, pExtrusion));
}

void OdGiMetafilerImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                   const OdGeVector3d* pExtrusion)
{
    if (m_pMetafile.isNull())
        return;
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(new RecCircle(center, radius, normal, pExtrusion));
}

void OdGiMetafilerImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                        OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    if (m_pMetafile.isNull())
        return;
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(new RecCircularArc3pt(start, point, end, arcType, pExtrusion));
}

void OdGiMetafilerImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                        const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                        const OdGeVector3d* pExtrusion)
{
    if (m_pMetafile.isNull())
        return;
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(new RecCircularArc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion));
}

void OdGiMetafilerImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                     OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    if (m_pMetafile.isNull())
        return;
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(new RecEllipArc(arc, endPointOverrides, arcType, pExtrusion));
}

void OdGiMetafilerImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                                        OdUInt32 numBoundPoints, bool transparency, double brightness,
                                        double contrast, double fade)
{
    if (m_pMetafile.isNull())
        return;
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    // The record is built with the context as well as the image, and a replay can hand out an
    // image object other than pImage.
    addRecord(new RecRasterImage(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness, contrast,
                                 fade, OdGiGeometrySimplifier::drawContext()));
}

void OdGiMetafilerImpl::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    if (m_pMetafile.isNull())
        return;
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    // An object of an unsuitable class makes the constructor throw; addRecord is then not reached
    // and the list keeps its tail.
    addRecord(new RecMetafile(origin, u, v, pMetafile, dcAligned, allowClipping));
}

void OdGiMetafilerImpl::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                      const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                      const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    // An empty point set returns before the flush, so it does not break an open polyline run.
    if (numPoints <= 0 || m_pMetafile.isNull())
        return;
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(new RecPolypoint(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers));
}

void OdGiMetafilerImpl::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                      const OdGeVector3d& dirToNextPoint)
{
    if (m_pMetafile.isNull())
        return;
    // The row goes into one record as count, start and step, without being expanded into points.
    flushData(kFlushTraits | kFlushPolylines | kFlushShells);
    addRecord(new RecRowOfDots(numPoints, startPoint, dirToNextPoint));
}
