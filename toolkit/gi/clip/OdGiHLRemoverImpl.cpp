/*
 * Collects polylines and triangles, then splits every line segment into covered and uncovered
 * parts. Mesh and shell vertices are copied before they are simplified, because indices resolve
 * against the newest copy and triangles point into it; polylines own their points and share a
 * traits key. In process, one or more threads take records from a single Proc. For each segment
 * testSegment yields a parameter interval per candidate triangle, mergeInterval unites them, and
 * emitGaps turns the stretches between them into point pairs. Visible pairs then go to the
 * destination, if there is one, and the index and vertex copies are dropped.
 */
#include "gi/clip/OdGiHLRemoverImpl.h"

#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/si/OverLineSeg.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// These go to OdSiSpatialIndex::createObject in this order, followed by the tolerance.
const OdUInt32 kIndexFlags = 0;
const OdUInt32 kIndexReserve = 0;
const OdUInt32 kIndexDepth = 30;
const OdUInt32 kIndexNodeSize = 30;

class DataIterator : public OdGiHlrResults {
public:
    void init(OdGiHLRemoverImpl* pRemover)
    {
        m_pRemover = pRemover;
        m_pRecords = &pRemover->records();
        rewind();
    }
    // A null page marks the end. The index is not checked before the read, so every page reached
    // must hold at least one record.
    const Data* nextData() override
    {
        if (!m_pPage)
            return nullptr;
        const Data* pData = &m_pPage->at(m_index);
        if (++m_index >= m_pPage->count) {
            m_pPage = m_pPage->pNext;
            m_index = 0;
        }
        return pData;
    }
    // An empty first page is treated as the end at once, which lets nextData read without testing
    // the count.
    void rewind() override
    {
        m_pPage = m_pRecords->firstPage();
        m_index = 0;
        if (m_pPage && m_pPage->count == 0)
            m_pPage = nullptr;
    }

private:
    // Keeps the records alive while the iterator exists.
    OdSmartPtr<OdGiHLRemover> m_pRemover;
    // Borrowed from the remover: m_pRemover keeps the store itself alive, but not pages that are
    // cleared meanwhile.
    OdGiHLRemoverImpl::RecordStore* m_pRecords = nullptr;
    OdGiHLRemoverImpl::RecordStore::Page* m_pPage = nullptr;
    unsigned m_index = 0;
};

// A strict order by marker, then colour, then lineweight. currentKey takes two keys as the same
// when neither is less than the other.
bool keyLess(const OdGiHlrResults::Traits& a, const OdGiHlrResults::Traits& b)
{
    return std::make_tuple(a.marker, a.color.color(), a.lineWeight) <
           std::make_tuple(b.marker, b.color.color(), b.lineWeight);
}

// Inserts the triangles the index reports into the candidate list, nearest
// first; a triangle goes before those with an equal key.
template <class TCmp>
class TriangleCollector : public OdSiVisitor {
public:
    explicit TriangleCollector(std::vector<const OdGiHLRemoverImpl::Triangle*>& candidates)
        : m_candidates(candidates)
    {
    }
    void visit(OdSiEntity* pEntity, bool) override
    {
        // The cast holds because triangleOut is what fills the index, and it inserts triangles.
        const auto* pTriangle = static_cast<const OdGiHLRemoverImpl::Triangle*>(pEntity);
        const double key = TCmp::key(*pTriangle);
        const auto it = std::lower_bound(m_candidates.begin(), m_candidates.end(), key,
                                         [](const OdGiHLRemoverImpl::Triangle* p, double k) {
                                             return TCmp::nearer(TCmp::key(*p), k);
                                         });
        m_candidates.insert(it, pTriangle);
    }

private:
    std::vector<const OdGiHLRemoverImpl::Triangle*>& m_candidates;
};

}  // namespace

// Triangle

void OdGiHLRemoverImpl::Triangle::set(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
{
    // Only addresses are kept, of the vertices and of the extreme coordinates inside them, so the
    // vertex array must stay in place while the triangle is in use.
    vertices[0] = &a;
    vertices[1] = &b;
    vertices[2] = &c;
    // Returns the address of the winning coordinate. The comparisons are strict, so on a tie the
    // earlier vertex stays: for x values 4, 1, 1 lo[0] points at the second vertex's x.
    const auto pick = [this](auto better, auto member) {
        const OdGePoint3d* pBest = vertices[0];
        for (const OdGePoint3d* p : vertices)
            if (better(p->*member, pBest->*member))
                pBest = p;
        return &(pBest->*member);
    };
    const auto less = [](double x, double y) { return x < y; };
    const auto greater = [](double x, double y) { return x > y; };
    lo[0] = pick(less, &OdGePoint3d::x);
    lo[1] = pick(less, &OdGePoint3d::y);
    lo[2] = pick(less, &OdGePoint3d::z);
    hi[0] = pick(greater, &OdGePoint3d::x);
    hi[1] = pick(greater, &OdGePoint3d::y);
    hi[2] = pick(greater, &OdGePoint3d::z);
}

bool OdGiHLRemoverImpl::Triangle::extents(OdGeExtents3d& extents) const
{
    extents.set(OdGePoint3d(*lo[0], *lo[1], *lo[2]), OdGePoint3d(*hi[0], *hi[1], *hi[2]));
    return true;
}

// Proc

OdGiHLRemoverImpl::Proc::Proc(RecordStore& records)
    : m_pPage(records.firstPage()), m_pEndPage(records.lastPage()),
      m_endCount(records.lastPage() ? records.lastPage()->count : 0)
{
}

// Hands out each record once, whichever thread asks. The end was fixed when the Proc was built, so
// records appended later are not taken.
OdGiHLRemoverImpl::LineRecord* OdGiHLRemoverImpl::Proc::take()
{
    OdMutexAutoLock lock(m_lock);
    if (!m_pPage || (m_pPage == m_pEndPage && m_index >= m_endCount))
        return nullptr;
    LineRecord* pRecord = &m_pPage->at(m_index);
    // The cursor moves on as soon as a page is used up, so it does not rest behind a page's last
    // record; on the end page it stays and m_endCount stops it.
    if (++m_index >= m_pPage->count && m_pPage != m_pEndPage && m_pPage->pNext) {
        m_pPage = m_pPage->pNext;
        m_index = 0;
    }
    return pRecord;
}

void OdGiHLRemoverImpl::Proc::execute(OdRxObject* pRemover)
{
    // The way down goes through OdGiHLRemover because process passes the remover as that type.
    static_cast<const OdGiHLRemoverImpl*>(static_cast<OdGiHLRemover*>(pRemover))->execute(*this);
}

// The node

OdGiHLRemoverImpl::OdGiHLRemoverImpl()
{
    resetIndex();
}

OdGiHLRemoverImpl::~OdGiHLRemoverImpl()
{
    // Records and triangles refer into the copies and keys: free them first.
    m_records.clear();
    m_triangles.clear();
    m_vertexCopies.clear();
}

// Both bases have a setter of their own, so the context has to be passed to each of them.
void OdGiHLRemoverImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

OdGiConveyorGeometry& OdGiHLRemoverImpl::sourcesTarget()
{
    if (m_enabled)
        return *this;
    return *m_pDestGeometry;
}

// Replaces the index by an empty one. The constructor calls this too, so triangleOut and process
// find an index from the start.
void OdGiHLRemoverImpl::resetIndex()
{
    m_pTriangleIndex =
        OdSiSpatialIndex::createObject(kIndexFlags, kIndexReserve, kIndexDepth, kIndexNodeSize, kOdGeDefaultTol);
}

void OdGiHLRemoverImpl::setUpThreads()
{
    OdRxModulePtr pModule = odrxSystemServicesOrThrow()->loadModule(u"ThreadPool", true);
    odSetThreadPoolService(m_pThreadPool, pModule.get());
    // At least 1 in every case: 0 means "not looked up yet" to enable, and in process it would
    // leave all records unprocessed.
    m_threadCount = m_pThreadPool.isNull() ? 1 : std::max(1u, m_pThreadPool->numThreads());
}

// The thread service is looked up once, at the first enabling. Sources are redirected on every
// call, since the target depends on the new state.
void OdGiHLRemoverImpl::enable(bool bEnable)
{
    if (bEnable && !m_enabled && m_threadCount == 0)
        setUpThreads();
    m_enabled = bEnable;
    retargetSources(sourcesTarget());
}

OdGiHlrResultsPtr OdGiHLRemoverImpl::results(OdUInt32* pCount)
{
    if (pCount)
        *pCount = m_records.size();
    OdSmartPtr<DataIterator> pIterator = OdRxObjectImpl<DataIterator>::createObject();
    pIterator->init(this);
    OdGiHlrResultsPtr pResults = OdGiHlrResults::query(pIterator.get());
    if (pResults.isNull())
        throw OdError_NotThatKindOfClass(pIterator->rxClass(), OdGiHlrResults::desc());
    return pResults;
}

void OdGiHLRemoverImpl::clear()
{
    m_records.clear();
    m_triangles.clear();
}

// Geometry

void OdGiHLRemoverImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                 const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                 const OdGiVertexData* pVertexData)
{
    // Multiplied in 64 bits so that a large grid cannot wrap: 50000 by 50000 is 2500000000, above
    // the 32-bit limit, and is refused before anything is stored.
    const OdInt64 count = rows > 0 && columns > 0 ? OdInt64(rows) * columns : 0;
    if (count > 0x7FFFFFFF)
        throw OdError(eInvalidInput);
    // Must come before the base class call, whose triangle and polyline callbacks look their
    // indices up in the newest copy.
    OdArray<OdGePoint3d>& copy = m_vertexCopies.append();
    if (count > 0 && vertexList)
        copy.assignRange(vertexList, vertexList + count);
    // Unchanged counts after a failure prove that nothing stored can point into the new copy, so
    // it may go.
    const unsigned records = m_records.size();
    const unsigned triangles = m_triangles.size();
    try {
        OdGiGeometrySimplifier::meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
    } catch (...) {
        // A refused mesh leaves nothing behind.
        if (records == m_records.size() && triangles == m_triangles.size())
            m_vertexCopies.removeLast();
        throw;
    }
}

void OdGiHLRemoverImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                  const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    // Triangles outlive this call and point at coordinates, so they need a copy that stays until
    // process has finished.
    OdArray<OdGePoint3d>& copy = m_vertexCopies.append();
    if (numVertices > 0 && vertexList)
        copy.assignRange(vertexList, vertexList + numVertices);
    const unsigned records = m_records.size();
    const unsigned triangles = m_triangles.size();
    try {
        OdGiGeometrySimplifier::shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData,
                                          pVertexData);
    } catch (...) {
        // Once a triangle or record has been stored the copy is kept despite the failure, because
        // a triangle may already be in the index with pointers into it.
        if (records == m_records.size() && triangles == m_triangles.size())
            m_vertexCopies.removeLast();
        throw;
    }
}

void OdGiHLRemoverImpl::polylineOutByIndices(OdInt32 numIndices, const OdInt32* indices)
{
    appendRecord(nullptr, numIndices, indices);
}

void OdGiHLRemoverImpl::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    appendRecord(vertexList, numPoints, nullptr);
}

// Takes either points or, when indices is given, positions in the newest vertex copy. The vertices
// and the key are ready before the record is appended, so a bad index leaves no half-filled
// record.
void OdGiHLRemoverImpl::appendRecord(const OdGePoint3d* points, OdInt32 numPoints, const OdInt32* indices)
{
    if (numPoints < 0)
        throw OdError(eInvalidInput);
    OdArray<OdGePoint3d> vertices;
    vertices.reserve(OdUInt32(numPoints));
    if (indices) {
        if (m_vertexCopies.empty())
            throw OdError_InvalidIndex();
        const OdArray<OdGePoint3d>& copy = m_vertexCopies.back();
        for (OdInt32 i = 0; i < numPoints; ++i) {
            if (indices[i] < 0)
                throw OdError_InvalidIndex();
            vertices.append(copy.at(OdUInt32(indices[i])));
        }
    } else if (numPoints > 0) {
        vertices.assignRange(points, points + numPoints);
    }
    const TraitsKey* pKey = currentKey();
    LineRecord& record = m_records.append();
    record.pTraits = pKey;
    record.points = vertices;
}

void OdGiHLRemoverImpl::triangleOut(const OdInt32* vertices, const OdGeVector3d*)
{
    if (m_vertexCopies.empty())
        throw OdError_InvalidIndex();
    const OdArray<OdGePoint3d>& copy = m_vertexCopies.back();
    // A negative index is replaced by the size, one past the last vertex, so at() meets it as an
    // ordinary out-of-range index.
    const OdGePoint3d& a = copy.at(OdUInt32(vertices[0] < 0 ? copy.size() : vertices[0]));
    const OdGePoint3d& b = copy.at(OdUInt32(vertices[1] < 0 ? copy.size() : vertices[1]));
    const OdGePoint3d& c = copy.at(OdUInt32(vertices[2] < 0 ? copy.size() : vertices[2]));
    Triangle& triangle = m_triangles.append();
    triangle.set(a, b, c);
    // A triangle with no width in X or in Y is seen edge-on and can hide nothing, so it stays out
    // of the index.
    if (*triangle.hi[0] - *triangle.lo[0] > kOdGeDefaultTol && *triangle.hi[1] - *triangle.lo[1] > kOdGeDefaultTol)
        m_pTriangleIndex->insert(&triangle);
}

// Returns the one shared object for the current marker, colour and lineweight, creating it on
// first use. Without a draw context every line gets the defaults set here.
const OdGiHLRemoverImpl::TraitsKey* OdGiHLRemoverImpl::currentKey()
{
    TraitsKey key{-1, OdCmEntityColor(), 0};
    if (OdGiConveyorContext* pContext = OdGiConveyorNodeImpl::drawContext()) {
        // The current marked description takes precedence; the vectorizer's selection marker is
        // asked only when there is none.
        if (const OdGiLocalDrawableDesc* pDesc = pContext->currentDrawableDescMarked())
            key.marker = pDesc->markerOnFirstNested;
        else if (const auto* pVectorizer = dynamic_cast<const OdGiBaseVectorizer*>(pContext))
            key.marker = pVectorizer->selectionMarker();
        const OdGiSubEntityTraitsData& traits = pContext->effectiveTraits();
        key.color = traits.color;
        key.lineWeight = traits.lineWeight;
    }
    const auto it = std::lower_bound(m_traitsKeys.begin(), m_traitsKeys.end(), key,
                                     [](const std::unique_ptr<TraitsKey>& p, const TraitsKey& k) {
                                         return keyLess(*p, k);
                                     });
    // lower_bound gives the first key that is not less, so it is a match exactly when the wanted
    // key is not less than it either.
    if (it != m_traitsKeys.end() && !keyLess(key, **it))
        return it->get();
    // Inserting at the found place keeps the list sorted. It shifts the owning pointers but not
    // the keys, so the pointers held by records stay valid.
    return m_traitsKeys.insert(it, std::make_unique<TraitsKey>(key))->get();
}

// Processing

void OdGiHLRemoverImpl::computeTolerances()
{
    OdGeExtents3d box;
    // With no triangles there is no box to scale by, and the bare parameter tolerance is used.
    if (!m_pTriangleIndex->extents(box)) {
        m_xyTol = m_paramTol;
        m_zTol = m_paramTol;
        return;
    }
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    // Scaled by the largest absolute coordinate: a box from -200 to 50 in X and 0 to 100 in Y
    // gives 200 times m_paramTol.
    m_xyTol = m_paramTol * std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
    m_zTol = m_paramTol * std::max(std::fabs(lo.z), std::fabs(hi.z));
}

void OdGiHLRemoverImpl::process()
{
    // Has to precede the workers, which read these tolerances without a lock.
    computeTolerances();
    // No more workers than records, and none when nothing was collected.
    const OdUInt32 n = std::min<OdUInt32>(m_threadCount, m_records.size());
    if (n > 0) {
        OdStaticRxObject<Proc> proc(m_records);
        if (n == 1 || m_pThreadPool.isNull()) {
            proc.execute(static_cast<OdGiHLRemover*>(this));
        } else {
            OdApcQueuePtr pQueue = m_pThreadPool->newMTQueue(0, 0, 2);
            if (pQueue.isNull()) {
                proc.execute(static_cast<OdGiHLRemover*>(this));
            } else {
                OdGiConveyorContext* pContext = OdGiConveyorNodeImpl::drawContext();
                // Each entry runs the same Proc until its records run out, so fewer entries still
                // finish the work. An abort stops further queuing, not the entries already queued.
                for (OdUInt32 i = 0; i < n; ++i) {
                    if (pContext && pContext->regenAbort())
                        break;
                    pQueue->addEntryPoint(&proc, static_cast<OdGiHLRemover*>(this));
                }
                // Proc lives on this stack frame and the records are read next, so every worker
                // must be done first.
                pQueue->wait();
            }
        }
        // Without a real destination the records stay, to be read through results.
        if (m_pDestGeometry && m_pDestGeometry != g_pEmptyGeometry) {
            drawResults();
            clear();
        }
    }
    // The index refers to triangles that point into the vertex copies, so they go together.
    // Records own their points and are unaffected.
    resetIndex();
    m_vertexCopies.clear();
}

void OdGiHLRemoverImpl::drawResults()
{
    OdGiConveyorContext* pContext = OdGiConveyorNodeImpl::drawContext();
    // With no context there are no traits to set, so the pieces are drawn as they are.
    if (!pContext) {
        m_records.forEach([this](LineRecord& record) {
            for (unsigned i = 0; i + 1 < record.visible.size(); i += 2)
                m_pDestGeometry->polylineProc(2, record.visible.getPtr() + i, nullptr, nullptr, -1);
        });
        return;
    }
    OdGiSubEntityTraits& traits = pContext->subEntityTraits();
    // The output's traits are the remover's own: the drawable's come back after.
    const OdInt32 savedFill = traits.fillType();
    const OdCmEntityColor savedColor = traits.trueColor();
    const OdInt32 savedWeight = traits.lineWeight();
    // Restoring in a destructor brings the drawable's traits back even when drawing throws, and
    // announces the change to the context.
    struct Restore {
        OdGiConveyorContext* pContext;
        OdGiSubEntityTraits& traits;
        OdInt32 fill;
        OdCmEntityColor color;
        OdInt32 weight;
        ~Restore()
        {
            traits.setFillType(fill);
            traits.setTrueColor(color);
            traits.setLineWeight(weight);
            pContext->onTraitsModified();
        }
    } restore{pContext, traits, savedFill, savedColor, savedWeight};
    traits.setFillType(2);
    m_records.forEach([&](LineRecord& record) {
        // Lines with nothing visible are skipped before their traits are set.
        if (record.visible.isEmpty())
            return;
        traits.setLineWeight(record.pTraits->lineWeight);
        traits.setTrueColor(record.pTraits->color);
        // The context must learn of the new colour and weight before the pieces are drawn with
        // them.
        pContext->onTraitsModified();
        for (unsigned i = 0; i + 1 < record.visible.size(); i += 2)
            m_pDestGeometry->polylineProc(2, record.visible.getPtr() + i, nullptr, nullptr, -1);
    });
}

// Run by each worker at once. The work lists are local, the remover is only read, and each record
// belongs to the worker that took it, so the lock in take is enough.
void OdGiHLRemoverImpl::execute(Proc& proc) const
{
    WorkRecord work;
    while (LineRecord* pRecord = proc.take()) {
        // This also protects the size computation in processPolyline, where 2 * n - 2 would wrap
        // around for n = 0.
        if (pRecord->points.isEmpty())
            continue;
        if (m_zInverted)
            processPolyline<OverLineSegZInv, TrianglePtrCmpZInv>(*pRecord, work);
        else
            processPolyline<OverLineSeg, TrianglePtrCmp>(*pRecord, work);
    }
}

template <class TShape, class TCmp>
void OdGiHLRemoverImpl::processPolyline(LineRecord& record, WorkRecord& work) const
{
    const unsigned n = record.points.size();
    work.visible.clear();
    // Room for one pair per segment, so 4 points need 6 entries. More are added when a segment
    // splits; a single point has no segment and yields nothing.
    work.visible.reserve(2 * n - 2);
    if (m_collectHidden) {
        work.hidden.clear();
        work.hidden.reserve(2 * n - 2);
    }
    const OdGePoint3d* points = record.points.getPtr();
    for (unsigned i = 0; i + 1 < n; ++i)
        processSegment<TShape, TCmp>(points[i], points[i + 1], work);
    record.visible.append(work.visible);
    if (m_collectHidden) {
        record.points = work.hidden;
        // The record now shares that buffer: the next polyline starts a new one.
        work.hidden = OdArray<OdGePoint3d>();
    } else {
        record.points = OdArray<OdGePoint3d>();
    }
}

// Splits one segment by the parameter s, 0 at start and 1 at end, and appends the resulting pairs
// to the work lists. Returning early without appending means the segment shows up in neither list.
template <class TShape, class TCmp>
void OdGiHLRemoverImpl::processSegment(const OdGePoint3d& start, const OdGePoint3d& end, WorkRecord& work) const
{
    const double t = m_paramTol;
    TShape shape;
    shape.set(start, end);
    work.candidates.clear();
    TriangleCollector<TCmp> collector(work.candidates);
    m_pTriangleIndex->query(shape, collector);
    // No triangle comes into question, so the segment is visible from end to end.
    if (work.candidates.empty()) {
        work.visible.append(start);
        work.visible.append(end);
        return;
    }
    const OdGeVector3d dir = end - start;
    // Such a segment has no usable direction in X and Y: with a zero direction every denominator
    // in testSegment would be 0 and no edge would ever be crossed.
    if (std::fabs(dir.x) <= m_xyTol && std::fabs(dir.y) <= m_xyTol) {
        // A point in X and Y: a short probe along +X at the depth of the nearer end.
        const bool startNearer = m_zInverted ? start.z <= end.z : start.z >= end.z;
        const OdGePoint3d probeStart(start.x, start.y, startNearer ? start.z : end.z);
        const OdGeVector3d probe(3.0 * m_xyTol, 0.0, 0.0);
        for (const Triangle* pTriangle : work.candidates) {
            double smin = 0.0;
            double smax = 0.0;
            const int result = testSegment(probeStart, probe, *pTriangle, smin, smax, nullptr);
            // Only the probe's start stands for the point, so the covered interval must include s
            // = 0, give or take the tolerance.
            if (result == 0 || (result == 1 && smin - t < 0.0 && smax + t > 0.0))
                return;
        }
        // The point is stored twice because readers of visible take its entries in pairs.
        work.visible.append(start);
        work.visible.append(start);
        return;
    }
    Intervals& hidden = work.hiddenIntervals;
    Intervals& onEdge = work.onEdgeIntervals;
    hidden.clear();
    hidden.reserve(work.candidates.size() + 2);
    if (m_collectHidden) {
        onEdge.clear();
        onEdge.reserve(work.candidates.size() + 2);
    }
    // Set once the merged intervals or a single triangle cover the whole segment; merging into
    // hidden then stops.
    bool whollyHidden = false;
    for (const Triangle* pTriangle : work.candidates) {
        double smin = 0.0;
        double smax = 0.0;
        // testSegment writes this flag only when it finds cover, so it has to start out false.
        bool bOnEdge = false;
        const int result = testSegment(start, dir, *pTriangle, smin, smax, m_collectHidden ? &bOnEdge : nullptr);
        if (m_collectHidden && bOnEdge) {
            // A line along an edge of a face that hides it belongs to neither side.
            if (result == 0)
                return;
            if (result == 1) {
                // The stretch is also merged into hidden further down, which keeps it out of the
                // visible pieces. Being in onEdge keeps it out of the hidden ones.
                mergeInterval(onEdge, smin, smax, t);
                if (onEdge.front().s0 < t && onEdge.front().s1 > 1.0 - t)
                    return;
            }
        }
        // A result of 0 is not merged below, so the full interval is set here for the complement
        // taken after the loop.
        if (m_collectHidden && result == 0 && !bOnEdge)
            hidden.assign(1, Interval{0.0, 1.0});
        if (!whollyHidden) {
            if (result == 0) {
                whollyHidden = true;
            } else if (result == 1) {
                mergeInterval(hidden, smin, smax, t);
                if (hidden.front().s0 < t && hidden.front().s1 > 1.0 - t)
                    whollyHidden = true;
            }
        }
        // When hidden lines are collected the loop goes on, since a later triangle may have the
        // segment along its edge and so drop it or part of it.
        if (!m_collectHidden && whollyHidden)
            return;
    }
    if (!whollyHidden) {
        if (hidden.empty()) {
            work.visible.append(start);
            work.visible.append(end);
        } else {
            emitGaps(hidden, start, end, t, work.visible);
        }
    }
    if (m_collectHidden && (whollyHidden || !hidden.empty())) {
        // Emitting the gaps of what is not hidden yields the hidden pieces. With hidden 0.2 to 0.6
        // and an edge stretch 0.2 to 0.3, shown becomes 0 to 0.3 and 0.6 to 1, and the piece from
        // 0.3 to 0.6 is emitted.
        Intervals shown = complement(hidden, t);
        for (const Interval& interval : onEdge)
            mergeInterval(shown, interval.s0, interval.s1, t);
        emitGaps(shown, start, end, t, work.hidden);
    }
}

// Finds the part of the segment that the triangle hides: 0 for all of it, 1 for the part from smin
// to smax, 2 for none. The two values mean something to the caller only with 1, and they may reach
// beyond 0 and 1.
int OdGiHLRemoverImpl::testSegment(const OdGePoint3d& start, const OdGeVector3d& dir, const Triangle& triangle,
                                   double& smin, double& smax, bool* pOnEdge) const
{
    const double t = m_paramTol;
    int crossed = 0;
    int kMin = -1;
    int kMax = -1;
    double sAt[3] = {0.0, 0.0, 0.0};
    double uAt[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 3; ++k) {
        const OdGePoint3d& from = *triangle.vertices[k];
        const OdGePoint3d& to = *triangle.vertices[(k + 1) % 3];
        const OdGeVector3d e = to - from;
        const double denominator = dir.y * e.x - dir.x * e.y;
        // An edge parallel to the segment has no single crossing; the other two edges supply the
        // interval.
        if (denominator == 0.0)
            continue;
        const OdGeVector3d w = from - start;
        // Solves start + s * dir = from + u * e in X and Y; s runs along the segment and u along
        // the edge.
        const double s = (w.y * e.x - w.x * e.y) / denominator;
        const double u = (dir.x * w.y - dir.y * w.x) / denominator;
        // The margin lets a line through a corner count on both edges that meet there. Written as
        // a negation, the test also rejects a u that is not a number.
        if (!(u > -t && u < 1.0 + t))
            continue;
        sAt[k] = s;
        uAt[k] = u;
        ++crossed;
        if (kMin < 0 || s < sAt[kMin])
            kMin = k;
        if (kMax < 0 || s > sAt[kMax])
            kMax = k;
    }
    // The line enters and leaves a triangle through two edges; with fewer crossings it misses.
    if (crossed < 2)
        return 2;
    smin = sAt[kMin];
    smax = sAt[kMax];
    // Drops a mere touch at a corner and cover beyond the ends, such as 1.2 to 1.8.
    if (smax - smin <= t || smax < t || smin > 1.0 - t)
        return 2;
    const auto depthOfTriangle = [&](int k) {
        const OdGePoint3d& from = *triangle.vertices[k];
        const OdGePoint3d& to = *triangle.vertices[(k + 1) % 3];
        return from.z + uAt[k] * (to.z - from.z);
    };
    const double zsMin = start.z + smin * dir.z;
    const double zsMax = start.z + smax * dir.z;
    const double ztMin = depthOfTriangle(kMin);
    const double ztMax = depthOfTriangle(kMax);
    const double dMin = zsMin - ztMin;
    const double dMax = zsMax - ztMax;
    // The segment passes through the triangle, clearly in front at one end of the interval and
    // clearly behind at the other.
    if ((dMin > m_zTol && dMax < -m_zTol) || (dMin < -m_zTol && dMax > m_zTol)) {
        // Keep the part where the segment lies behind the triangle.
        const double f = -dMin / (dMax - dMin);
        // The point where the depths are equal. Differences of -2 and 6 give f = 0.25, so an
        // interval from 0.2 to 0.6 is cut at 0.3; with larger Z nearer, 0.2 to 0.3 stays as
        // hidden.
        const double c = smin + f * (smax - smin);
        if ((ztMin > zsMin) == m_zInverted)
            smin = c;
        else
            smax = c;
    } else {
        // No clear crossing, so the mean depths decide. A segment lying in the triangle's plane,
        // within m_zTol, is not hidden by it.
        const double mSeg = (zsMin + zsMax) / 2.0;
        const double mTri = (ztMin + ztMax) / 2.0;
        if (!m_zInverted && !(mSeg <= mTri - m_zTol))
            return 2;
        if (m_zInverted && !(mSeg >= mTri + m_zTol))
            return 2;
    }
    // The cut may have left only a part beyond the segment's ends.
    if (smin > 1.0 || smax < 0.0)
        return 2;
    if (pOnEdge) {
        // A line along one edge meets the other two at its corners: one of them at its start, u =
        // 0, the other at its end, u = 1.
        const double u0 = uAt[kMin];
        const double u1 = uAt[kMax];
        *pOnEdge = (std::fabs(u0) < t && std::fabs(u1 - 1.0) < t) || (std::fabs(u0 - 1.0) < t && std::fabs(u1) < t);
    }
    // Compared without tolerance: cover that falls just short of an end returns 1, and the
    // caller's merged intervals are tested with the tolerance.
    if (smin <= 0.0 && smax >= 1.0)
        return 0;
    return 1;
}

// Intervals

void OdGiHLRemoverImpl::mergeInterval(Intervals& intervals, double a, double b, double t)
{
    // The list stays sorted and its intervals stay apart. The search finds the first interval
    // starting at or after a, and the one before it is taken instead when it reaches a.
    auto place = std::find_if(intervals.begin(), intervals.end(), [&](const Interval& i) { return i.s0 >= a - t; });
    if (place != intervals.begin() && std::prev(place)->s1 >= a - t)
        place = std::prev(place);
    if (place == intervals.end() || place->s0 > b + t) {
        intervals.insert(place, Interval{a, b});
        return;
    }
    if (place->s1 < a - t) {
        intervals.insert(std::next(place), Interval{a, b});
        return;
    }
    place->s0 = std::min(place->s0, a);
    if (b > place->s1) {
        auto next = std::next(place);
        // Swallows every following interval the new one reaches: 0.1 to 0.3 and 0.5 to 0.7 with
        // 0.25 to 0.55 added become 0.1 to 0.7.
        while (next != intervals.end() && next->s0 < b + t) {
            place->s1 = std::max(place->s1, next->s1);
            ++next;
        }
        intervals.erase(std::next(place), next);
        place->s1 = std::max(place->s1, b);
    }
}

// The parts of 0 to 1 that the sorted intervals leave free: 0.2 to 0.6 gives 0 to 0.2 and 0.6 to
// 1. Full cover gives an empty list, which emitGaps then draws as the whole segment.
OdGiHLRemoverImpl::Intervals OdGiHLRemoverImpl::complement(const Intervals& intervals, double t)
{
    Intervals result;
    auto it = std::find_if(intervals.begin(), intervals.end(), [&](const Interval& i) { return i.s1 >= -t; });
    if (it == intervals.end() || it->s0 >= 1.0) {
        result.push_back(Interval{0.0, 1.0});
        return result;
    }
    double a = 0.0;
    // Cover from the very start leaves no first gap, so the free part begins where that interval
    // ends.
    if (it->s0 < t) {
        a = it->s1;
        ++it;
    }
    for (; it != intervals.end() && 1.0 > a + t; ++it) {
        result.push_back(Interval{a, it->s0});
        a = it->s1;
    }
    if (1.0 > a + t)
        result.push_back(Interval{a, 1.0});
    return result;
}

// Appends a point pair for each stretch outside the intervals, which must be sorted and apart.
// With 0.2 to 0.5 covered the pairs run from 0 to 0.2 and from 0.5 to 1.
void OdGiHLRemoverImpl::emitGaps(const Intervals& intervals, const OdGePoint3d& start, const OdGePoint3d& end,
                                 double t, OdArray<OdGePoint3d>& out)
{
    if (intervals.empty()) {
        out.append(start);
        out.append(end);
        return;
    }
    const OdGeVector3d dir = end - start;
    const auto at = [&](double s) { return start + dir * s; };
    // Gaps at either end no longer than the tolerance are left out, and an interval reaching past
    // an end leaves none there.
    if (intervals.front().s0 > t) {
        out.append(start);
        out.append(at(intervals.front().s0));
    }
    for (std::size_t i = 0; i + 1 < intervals.size(); ++i) {
        out.append(at(intervals[i].s1));
        out.append(at(intervals[i + 1].s0));
    }
    if (intervals.back().s1 < 1.0 - t) {
        out.append(at(intervals.back().s1));
        out.append(end);
    }
}
