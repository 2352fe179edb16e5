/*
 * Holds a section's outline, direction, heights and state, derives its normal and back corners
 * from them, and looks after a settings object and a list of cached geometry that are made later.
 * OdDbSection checks access and input, while OdDbSectionImpl keeps the fields and does the
 * deriving. m_nSectionLineCount splits the vertex array into the section line and what follows it,
 * so the two must change together. Changes to the outline, direction, heights, viewing side or
 * state end in invalidateCache(). The cache and the settings id can also change under a read
 * guard, which is why they have locks of their own.
 */
#include "db/objects/OdDbSection.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbStubLockTable.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <cmath>
#include <unordered_map>

OD_RX_DEFINE_CLASS(OdDbSection, OdDbEntity)

namespace {

bool sectionFinite(const OdGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool sectionFinite(const OdGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The stub lock of a field: the lock table keys its locks by address only.
OdDbStub* sectionFieldKey(const void* pField)
{
    return reinterpret_cast<OdDbStub*>(const_cast<void*>(pField));
}

// Whether any two points of the list are equal within the global tolerance.
// Points are hashed into cells 16 tolerances wide; a point is looked for only in
// the cells its tolerance box reaches (one cell for most points), so the
// expected cost is linear in the list's length.
class SectionDuplicateFinder {
public:
    // m_cell is computed from m_tolerance, so m_tolerance has to stay declared before it. A zero,
    // negative or NaN tolerance falls back to the default, which keeps the division in cellOf()
    // meaningful.
    explicit SectionDuplicateFinder(double tolerance)
        : m_tolerance(tolerance > 0.0 ? tolerance : kOdGeDefaultTol), m_cell(16.0 * m_tolerance)
    {
    }

    // Looks a point up before inserting it, so it meets only earlier points and never itself.
    // m_cells keeps indices into this list and is not emptied, so one finder serves one list. The
    // coordinates must be finite.
    bool hasDuplicate(const OdArray<OdGePoint3d>& points)
    {
        m_cells.reserve(points.size());
        for (unsigned i = 0; i < points.size(); ++i) {
            if (nearIndexed(points, points[i]))
                return true;
            const double c[3] = {cellOf(points[i].x), cellOf(points[i].y), cellOf(points[i].z)};
            m_cells.emplace(keyOf(c[0], c[1], c[2]), i);
        }
        return false;
    }

private:
    double cellOf(double v) const { return std::floor(v / m_cell); }
    static size_t keyOf(double x, double y, double z)
    {
        const std::hash<double> h;
        return (h(x) * 1000003u ^ h(y)) * 1000003u ^ h(z);
    }
    // The cells that the coordinate's tolerance band (widened for rounding)
    // reaches: one, or two beside each other.
    int cellsOf(double v, double out[2]) const
    {
        // With a tolerance of 1 a cell is 16 wide: 8 gives the band 6 to 10, which is cell 0
        // alone, while 15 gives 13 to 17, cells 0 and 1. The band is a quarter of a cell wide, so
        // it cannot reach a third.
        out[0] = cellOf(v - 2.0 * m_tolerance);
        out[1] = cellOf(v + 2.0 * m_tolerance);
        return out[0] == out[1] ? 1 : 2;
    }
    bool nearIndexed(const OdArray<OdGePoint3d>& points, const OdGePoint3d& p) const
    {
        double cx[2], cy[2], cz[2];
        const int nx = cellsOf(p.x, cx), ny = cellsOf(p.y, cy), nz = cellsOf(p.z, cz);
        for (int a = 0; a < nx; ++a)
            for (int b = 0; b < ny; ++b)
                for (int c = 0; c < nz; ++c) {
                    // Different cells can share a key, so the range may hold distant points.
                    // isEqualTo() decides, and a shared key costs only an extra comparison.
                    const auto range = m_cells.equal_range(keyOf(cx[a], cy[b], cz[c]));
                    for (auto it = range.first; it != range.second; ++it) {
                        if (points[it->second].isEqualTo(p))
                            return true;
                    }
                }
        return false;
    }

    double m_tolerance;
    double m_cell;
    std::unordered_multimap<size_t, unsigned> m_cells;
};

}  // namespace

// ---- SectionGeometryCacheNode

void SectionGeometryCacheNode::setGeometry(OdGiDrawable* pDrawable, double first, double second)
{
    if (m_pDrawable.get() != pDrawable)
        m_pDrawable = pDrawable;
    m_first = first;
    m_second = second;
}

// Leaves m_pNext alone, so that invalidateCache() can clear a node and still walk on from it.
void SectionGeometryCacheNode::clear()
{
    m_pDrawable.release();
    m_first = 0.0;
    m_second = 0.0;
}

// ---- OdDbSectionImpl

OdDbSectionImpl::~OdDbSectionImpl()
{
    // Unlinked one by one: a long cache must not unwind through nested releases.
    SectionGeometryCacheNodePtr pNode = m_pCache;
    // With the member's reference gone, a count of 1 means that only pNode holds the head. A node
    // with a higher count is held elsewhere too: the walk stops there and its tail stays linked
    // for that holder.
    m_pCache.release();
    while (!pNode.isNull() && pNode->refCount() == 1) {
        // pNext keeps the tail alive while the link is cut. It goes out of scope before the loop
        // tests the count again, so it does not add to it.
        SectionGeometryCacheNodePtr pNext = pNode->m_pNext;
        pNode->m_pNext.release();
        pNode = pNext;
    }
}

// With 3 section line vertices and 2 back corners stored, the plane state reports 3 and the others
// 5. Callers index m_vertices up to this number, so m_nSectionLineCount must not exceed the
// array's size.
OdInt32 OdDbSectionImpl::reportedCount() const
{
    return m_nState == 1 ? m_nSectionLineCount : OdInt32(m_vertices.size());
}

void OdDbSectionImpl::invalidateCache()
{
    StubLockGuard lock(sectionFieldKey(&m_pCache), m_pDatabase);
    for (SectionGeometryCacheNode* pNode = m_pCache.get(); pNode; pNode = pNode->next())
        pNode->clear();
}

// The first segment alone sets the normal: (5,0,0) with the vertical direction (0,0,1) gives u =
// (1,0,0) and the normal (0,1,0). The zero vector means that there is no usable normal: fewer than
// two vertices, a first segment that is too short, or one running along the vertical direction.
OdGeVector3d OdDbSectionImpl::sectionNormal() const
{
    if (m_vertices.size() < 2)
        return OdGeVector3d();
    OdGeVector3d u = m_vertices[1] - m_vertices[0];
    const double length = u.length();
    if (length > kOdGeZeroLength)
        u /= length;
    if (u.length() > kOdGeDefaultTol && !u.isParallelTo(m_verticalDirection))
        return m_verticalDirection.crossProduct(u);
    return OdGeVector3d();
}

OdGeVector3d OdDbSectionImpl::viewingDirection() const
{
    const OdGeVector3d normal = sectionNormal();
    return m_nViewingSide == 1 ? normal : -normal;
}

void OdDbSectionImpl::addBackCorners()
{
    const unsigned n = m_vertices.size();
    if (n <= 1) {
        m_vertices.append(OdGePoint3d::kOrigin);
        m_vertices.append(OdGePoint3d::kOrigin);
        m_nSectionLineCount = OdInt32(n) + 2;
        return;
    }
    // Points past the section line are cut off first, so that old corners neither add to the depth
    // nor pass for the last vertex.
    if (n > unsigned(m_nSectionLineCount))
        m_vertices.resize(unsigned(m_nSectionLineCount));
    const unsigned count = m_vertices.size();
    const OdGePoint3d v0 = m_vertices[0];
    const OdGeVector3d first = m_vertices[1] - v0;
    const double firstLength = first.length();
    // Starting from the first segment's length gives a straight line of two vertices some depth as
    // well; the loop only raises it.
    double depth = firstLength;
    for (unsigned i = 2; i < count; ++i) {
        // Distance of vertex i from the line through vertices 0 and 1.
        const double distance =
            firstLength > 0.0 ? (m_vertices[i] - v0).crossProduct(first).length() / firstLength
                              : m_vertices[i].distanceTo(v0);
        if (distance > depth)
            depth = distance;
    }
    // For (0,0,0), (10,0,0), (10,4,0) with the vertical direction along Z and viewing side 1, the
    // view runs along +Y. The third vertex is 4 away from the first line, so depth stays 10 and b
    // is (0,10,0).
    const OdGePoint3d b = v0 + viewingDirection() * depth;
    OdGePoint3d a = b;
    if (firstLength > 0.0) {
        const OdGeVector3d unit = first / firstLength;
        // Moves b along the first segment until it is level with the last vertex: in the same
        // example by 10, which gives a = (10,10,0).
        a = b + unit * (m_vertices[count - 1] - b).dotProduct(unit);
    }
    // The order matters: a follows the last vertex and b leads back to vertex 0, so the outline
    // does not cross itself in the example.
    m_vertices.append(a);
    m_vertices.append(b);
    // The count leaves the two corners out. That is how reportedCount() hides them and how
    // setState() sees that they exist.
    m_nSectionLineCount = OdInt32(count);
}

// ---- OdDbSection

OdDbSection::OdDbSection() : OdDbEntity(new OdDbSectionImpl) {}

OdSmartPtr<OdDbSection> OdDbSection::createObject()
{
    return odDbCreateObject<OdDbSection>();
}

OdInt32 OdDbSection::state() const
{
    assertReadEnabled();
    return sectionImpl()->m_nState;
}

void OdDbSection::setState(OdInt32 state)
{
    assertWriteEnabled();
    OdDbSectionImpl* pImpl = sectionImpl();
    if (state == pImpl->m_nState)
        return;
    pImpl->m_nState = state;
    // Returning to the plane state leaves the corners in the array. On leaving it again the size
    // differs from the section line count, so no second pair is appended.
    if (state != kPlane && OdInt32(pImpl->m_vertices.size()) == pImpl->m_nSectionLineCount)
        pImpl->addBackCorners();
    pImpl->invalidateCache();
}

OdInt32 OdDbSection::numVertices() const
{
    assertReadEnabled();
    return sectionImpl()->reportedCount();
}

OdResult OdDbSection::getVertex(OdInt32 index, OdGePoint3d& vertex) const
{
    assertReadEnabled();
    if (index < 0 || index >= sectionImpl()->reportedCount())
        return eInvalidInput;
    vertex = sectionImpl()->m_vertices[unsigned(index)];
    return eOk;
}

void OdDbSection::getVertices(OdArray<OdGePoint3d>& vertices) const
{
    assertReadEnabled();
    const OdInt32 count = sectionImpl()->reportedCount();
    for (OdInt32 i = 0; i < count; ++i)
        vertices.append(sectionImpl()->m_vertices[unsigned(i)]);
}

OdResult OdDbSection::setVertices(const OdArray<OdGePoint3d>& vertices)
{
    // All checks come before the write guard and work on the argument or on a local list, so a
    // refused list leaves the section as it was.
    const bool plane = state() == kPlane;
    const unsigned n = vertices.size();
    if (n < 2 || (!plane && n < 4))
        return eInvalidInput;
    for (unsigned i = 0; i < n; ++i) {
        if (!sectionFinite(vertices[i]))
            return eInvalidInput;
    }
    // Needs the finite check above. The whole list is compared, so one whose last point repeats
    // the first is refused too. Passing also means that neighbouring points differ, so the
    // segments compared below have a direction.
    if (SectionDuplicateFinder(OdGeContext::gTol.equalPoint()).hasDuplicate(vertices))
        return eInvalidInput;

    // One pass with the kept points as a stack: a point continuing the last kept
    // segment straight on replaces its end; one folding back along it is refused.
    OdArray<OdGePoint3d> kept;
    kept.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        const OdGePoint3d& p = vertices[i];
        // (0,0), (1,0), (3,0), (3,2) keeps (0,0), (3,0), (3,2): at (3,0) both segments point along
        // +X, so (1,0) is dropped. For (0,0), (3,0), (1,0) the dot product is -6 and the list is
        // refused. A point is removed at most once, which keeps the pass linear.
        while (kept.size() >= 2) {
            // This refers into kept, so it must not be used after removeAt().
            const OdGePoint3d& middle = kept[kept.size() - 1];
            const OdGeVector3d before = middle - kept[kept.size() - 2];
            const OdGeVector3d after = p - middle;
            if (!after.isParallelTo(before))
                break;
            if (after.dotProduct(before) < 0.0)
                return eInvalidInput;
            kept.removeAt(kept.size() - 1);
        }
        kept.append(p);
    }

    assertWriteEnabled();
    OdDbSectionImpl* pImpl = sectionImpl();
    // Outside the plane state the last two points of a longer list are taken as the back corners:
    // 6 kept points give a section line of 4.
    OdInt32 count = OdInt32(kept.size());
    if (!plane && count > 3)
        count -= 2;
    pImpl->m_nSectionLineCount = count;
    pImpl->m_vertices = kept;
    pImpl->invalidateCache();
    return eOk;
}

OdGeVector3d OdDbSection::verticalDirection() const
{
    assertReadEnabled();
    return sectionImpl()->m_verticalDirection;
}

OdResult OdDbSection::setVerticalDirection(const OdGeVector3d& direction)
{
    assertReadEnabled();
    if (!sectionFinite(direction) || direction.isZeroLength())
        return eInvalidInput;
    const OdArray<OdGePoint3d>& vertices = sectionImpl()->m_vertices;
    // With fewer than two vertices there is no segment to compare with, and any finite direction
    // that is not zero passes. A parallel one is refused because sectionNormal() would then be
    // zero.
    if (vertices.size() >= 2) {
        const OdGeVector3d first = vertices[1] - vertices[0];
        if (first.isZeroLength() || direction.isParallelTo(first))
            return eInvalidInput;
    }
    assertWriteEnabled();
    sectionImpl()->m_verticalDirection = direction.normal();
    sectionImpl()->invalidateCache();
    return eOk;
}

OdGeVector3d OdDbSection::viewingDirection() const
{
    assertReadEnabled();
    return sectionImpl()->viewingDirection();
}

OdDbSectionPtr OdDbSection::cloneSection() const
{
    assertReadEnabled();
    OdDbSectionPtr pClone = OdDbSection::createObject();
    const OdDbSectionImpl* pFrom = sectionImpl();
    OdDbSectionImpl* pTo = pClone->sectionImpl();
    // Fields are copied directly, not through the setters, because setState() could append corners
    // and setVertices() would recount the line. A new field that describes the section has to be
    // added here by hand.
    pTo->m_nState = pFrom->m_nState;
    pTo->m_verticalDirection = pFrom->m_verticalDirection;
    pTo->m_nSectionLineCount = pFrom->m_nSectionLineCount;
    pTo->m_vertices = pFrom->m_vertices;
    pTo->m_dHeight1 = pFrom->m_dHeight1;
    pTo->m_dHeight2 = pFrom->m_dHeight2;
    pTo->m_bLiveSection = pFrom->m_bLiveSection;
    pTo->m_nViewingSide = pFrom->m_nViewingSide;
    pTo->m_bCacheCuttingBody = pFrom->m_bCacheCuttingBody;
    return pClone;
}

OdResult OdDbSection::subTransformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdDbSectionImpl* pImpl = sectionImpl();
    // Works on a copy and tests it before any vertex moves, so a refused transform leaves outline
    // and direction matching.
    OdGeVector3d direction = pImpl->m_verticalDirection;
    direction.transformBy(xform);
    if (!sectionFinite(direction) || direction.isZeroLength())
        return eInvalidInput;
    for (OdGePoint3d& vertex : pImpl->m_vertices)
        vertex.transformBy(xform);
    pImpl->m_verticalDirection = direction;
    pImpl->invalidateCache();
    return eOk;
}

OdGeVector3d OdDbSection::normal() const
{
    assertReadEnabled();
    return sectionImpl()->sectionNormal();
}

bool OdDbSection::cachesCuttingBody() const
{
    assertReadEnabled();
    return sectionImpl()->m_bCacheCuttingBody != 0;
}

void OdDbSection::setCachesCuttingBody(bool bCache)
{
    assertWriteEnabled();
    sectionImpl()->m_bCacheCuttingBody = bCache ? 1 : 0;
}

OdRxObjectPtr OdDbSection::cuttingBodyHolder() const
{
    return sectionImpl()->m_pCuttingBodyHolder;
}

// Can be const because sectionImpl() returns a non-const pointer even from a const section.
void OdDbSection::setCuttingBodyHolder(OdRxObject* pHolder) const
{
    sectionImpl()->m_pCuttingBodyHolder = pHolder;
}

void OdDbSection::setViewingSide(bool bNormal)
{
    assertWriteEnabled();
    sectionImpl()->m_nViewingSide = bNormal ? 1 : 0;
    sectionImpl()->invalidateCache();
}

double OdDbSection::height1() const
{
    assertReadEnabled();
    return sectionImpl()->m_dHeight1;
}

double OdDbSection::height2() const
{
    assertReadEnabled();
    return sectionImpl()->m_dHeight2;
}

OdResult OdDbSection::setHeight1(double height)
{
    // The negated comparison also catches NaN, for which every ordering test is false; isfinite()
    // then stops positive infinity.
    if (!(height > kOdGeDefaultTol) || !std::isfinite(height))
        return eInvalidInput;
    assertWriteEnabled();
    sectionImpl()->m_dHeight1 = height;
    sectionImpl()->invalidateCache();
    return eOk;
}

OdResult OdDbSection::setHeight2(double height)
{
    if (!(height > kOdGeDefaultTol) || !std::isfinite(height))
        return eInvalidInput;
    assertWriteEnabled();
    sectionImpl()->m_dHeight2 = height;
    sectionImpl()->invalidateCache();
    return eOk;
}

bool OdDbSection::isLiveSectionEnabled() const
{
    assertReadEnabled();
    return sectionImpl()->m_bLiveSection != 0;
}

void OdDbSection::enableLiveSection(bool bEnable)
{
    assertWriteEnabled();
    OdDbSectionImpl* pImpl = sectionImpl();
    if ((pImpl->m_bLiveSection != 0) != bEnable) {
        // Declared outside the locked block so that the last references are dropped after the
        // guard has gone. Unlike invalidateCache(), this discards the nodes themselves.
        SectionGeometryCacheNodePtr pOld;
        {
            StubLockGuard lock(sectionFieldKey(&pImpl->m_pCache), pImpl->m_pDatabase);
            pOld = pImpl->m_pCache;
            pImpl->m_pCache.release();
        }
        // Released outside the lock, one node at a time.
        while (!pOld.isNull() && pOld->refCount() == 1) {
            SectionGeometryCacheNodePtr pNext = pOld->m_pNext;
            pOld->m_pNext.release();
            pOld = pNext;
        }
    }
    pImpl->m_bLiveSection = bEnable ? 1 : 0;
}

OdDbObjectId OdDbSection::getSettingsId() const
{
    assertReadEnabled();
    OdDbSectionImpl* pImpl = sectionImpl();
    // The test and the creation share one lock, so two threads asking at once get the same
    // settings object and not one each.
    StubLockGuard lock(sectionFieldKey(&pImpl->m_settingsId), pImpl->m_pDatabase);
    if (pImpl->m_settingsId.isNull() && pImpl->m_pDatabase) {
        OdDbSectionSettingsPtr pSettings = OdDbSectionSettings::createObject();
        pImpl->m_settingsId = pImpl->m_pDatabase->addNewObject(pSettings, pImpl->m_id);
    }
    return pImpl->m_settingsId;
}

OdDbSectionSettingsPtr OdDbSection::getSettings(OdDb::OpenMode mode) const
{
    assertReadEnabled();
    // An attached object takes precedence and is returned as it is; mode applies only to the one
    // opened by id.
    if (!sectionImpl()->m_pSettings.isNull())
        return sectionImpl()->m_pSettings;
    return OdDbSectionSettings::cast(getSettingsId().openObject(mode));
}

void OdDbSection::setSettings(OdDbSectionSettings* pSettings)
{
    assertWriteEnabled();
    sectionImpl()->m_pSettings = pSettings;
}

void OdDbSection::pushCachedGeometry(SectionGeometryCacheNode* pNode)
{
    assertReadEnabled();
    if (!pNode)
        throw OdError(eInvalidInput);
    OdDbSectionImpl* pImpl = sectionImpl();
    StubLockGuard lock(sectionFieldKey(&pImpl->m_pCache), pImpl->m_pDatabase);
    // The node must not already be in a list, since its link is overwritten. It takes over the old
    // head before it becomes the head, so the tail stays held throughout.
    pNode->m_pNext = pImpl->m_pCache;
    pImpl->m_pCache = pNode;
}

SectionGeometryCacheNodePtr OdDbSection::popCachedGeometry()
{
    assertReadEnabled();
    OdDbSectionImpl* pImpl = sectionImpl();
    StubLockGuard lock(sectionFieldKey(&pImpl->m_pCache), pImpl->m_pDatabase);
    SectionGeometryCacheNodePtr pHead = pImpl->m_pCache;
    if (!pHead.isNull()) {
        // The head moves on before the popped node's link is cut; the other way round the rest of
        // the list would be lost.
        pImpl->m_pCache = pHead->m_pNext;
        pHead->m_pNext.release();
    }
    return pHead;
}

void OdDbSection::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbSection", OdDbEntity::desc(), &odDbNewInstance<OdDbSection>);
}

void OdDbSection::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdDbSectionPtr createSectionFromPoints(const OdArray<OdGePoint3d>& points, const OdGeVector3d& verticalDirection)
{
    OdDbSectionPtr pSection = OdDbSection::createObject();
    pSection->assertWriteEnabled();
    // The points go first so that the direction is checked against their first segment. Both
    // results are dropped; numVertices() is 0 afterwards if the points were refused.
    pSection->setVertices(points);
    pSection->setVerticalDirection(verticalDirection);
    return pSection;
}
