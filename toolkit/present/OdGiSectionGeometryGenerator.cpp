/*
 * Cuts an entity's modeler body with a section and sorts the pieces into groups. The section's
 * state decides the path: generateEntitySection gets a cutter from cuttingBodyFor, which sweeps an
 * outline of lines between two depths, and modelerStep applies it to the body and has the modeler
 * complete the context. Depths are signed distances from the first vertex along the unit vertical
 * direction. A flagged section keeps its cutter in a holder between entities, so what one entity
 * needs can depend on the entities cut before it.
 */
#include "present/OdGiSectionGeometryGenerator.h"

#include "db/core/OdModelerGeometryHook.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbSection.h"
#include "db/objects/OdDbSectionSettings.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiSectionGeometryManager.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdThreadsCounter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A depth range is grown to this many times its length around its middle.
constexpr double kRangeEnlargement = 10.0;
// Answered by regionsFromCurves when the creator service is missing or creates nothing;
// extrudedRegion turns it into a null body.
constexpr OdResult kNoGeometryCreator = static_cast<OdResult>(10);

const OdChar* const kCreatorService = u"OdModelerGeometryCreator";
const OdChar* const kToolsService = u"OdModelerTools";

// The cutting body a section keeps between entities, with the depth range
// (along the vertical direction, from the first vertex) it was built for.
class SectionCuttingBodyHolder : public OdRxObject {
public:
    OdRxObjectPtr m_pLink;
    OdModelerGeometryPtr m_pBody;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
};
typedef OdSmartPtr<SectionCuttingBodyHolder> SectionCuttingBodyHolderRef;

struct ModelerCall {
    std::function<OdModelerGeometryPtr()> build;
    OdModelerGeometryPtr result;
};

void runModelerCall(void* pArgument)
{
    ModelerCall* pCall = static_cast<ModelerCall*>(pArgument);
    pCall->result = pCall->build();
}

// The builder's modeler calls: directly with one thread, else through the
// modeler's tools (none without them).
OdModelerGeometryPtr callModeler(std::function<OdModelerGeometryPtr()> build)
{
    // The builders' lambdas capture locals by reference and this object lives on the stack, so the
    // callback must have finished when runCallback returns; the result is read straight after.
    ModelerCall call{std::move(build), OdModelerGeometryPtr()};
    if (odThreadCountPtr()->threadCount.load(std::memory_order_acquire) < 2) {
        runModelerCall(&call);
        return call.result;
    }
    OdRxObjectPtr pService = odrxServiceDictionary()->getAt(kToolsService);
    if (pService.isNull())
        return OdModelerGeometryPtr();
    OdRxClassPtr pClass(pService.get());
    OdRxObjectPtr pObject = pClass->create();
    if (pObject.isNull())
        return OdModelerGeometryPtr();
    OdModelerToolsPtr pTools(pObject.get());  // another class throws
    pTools->runCallback(&runModelerCall, &call);
    return call.result;
}

OdRxObjectPtr lineBetween(const OdGePoint3d& from, const OdGePoint3d& to)
{
    OdSmartPtr<OdDbLine> pLine = OdDbLine::createObject();
    pLine->setStartPoint(from);
    pLine->setEndPoint(to);
    return OdRxObjectPtr(pLine.get());
}

OdModelerGeometryPtr extrudedRegion(const OdModelerPieces& lines, const OdGeVector3d& path, bool bFollowNormal)
{
    OdArray<OdModelerGeometryPtr> regions;
    if (OdGiSectionGeometryGenerator::regionsFromCurves(lines, regions) != eOk || regions.isEmpty())
        return OdModelerGeometryPtr();
    OdGeVector3d sweep = path;
    if (bFollowNormal && regions[0]->normal().dotProduct(path) < 0.0)
        sweep = -sweep;
    return regions[0]->extrude(sweep);
}

// The boxes start reversed, from 1e20 down to -1e20, so one that getExtents left untouched fails
// here. A flat box passes, since equal coordinates count as ordered.
bool isOrdered(const OdGeExtents3d& box)
{
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    return hi.x >= lo.x && hi.y >= lo.y && hi.z >= lo.z;
}

}  // namespace

OdModelerGeometryPtr OdGiSectionGeometryGenerator::modelerBodyOf(const OdDbEntity* pEntity)
{
    if (const OdDbModelerBodyCarrier* pCarrier = dynamic_cast<const OdDbModelerBodyCarrier*>(pEntity))
        return pCarrier->modelerBody();
    return OdModelerGeometryPtr();
}

bool OdGiSectionGeometryGenerator::needsNoSectionGeometry(const OdDbEntity* pEntity)
{
    // A section does not cut a section: it is done with nothing generated.
    return !OdDbSection::query(pEntity).isNull();
}

// Projects all eight corners, because normal may point in any direction and either extreme can
// fall on any corner. With an origin at z = 1, normal (0, 0, 1) and a box from z = 3 to 7, the
// range is 2 to 6. The results are true distances only for a unit normal. On false, minimum and
// maximum are left as they were.
bool OdGiSectionGeometryGenerator::extentsDepthRange(const OdGePoint3d& origin, const OdGeVector3d& normal,
                                                     const OdModelerGeometry* pBody, double& minimum,
                                                     double& maximum)
{
    if (!pBody)
        return false;
    OdGeExtents3d box(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    if (!pBody->getExtents(box) || !isOrdered(box))
        return false;
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    const OdGePoint3d corners[8] = {lo, hi, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z},
                                    {hi.x, hi.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}};
    minimum = maximum = normal.dotProduct(corners[0] - origin);
    for (const OdGePoint3d& corner : corners) {
        const double distance = normal.dotProduct(corner - origin);
        minimum = std::min(minimum, distance);
        maximum = std::max(maximum, distance);
    }
    return true;
}

// Having no curves is a success that adds no region, so a caller must check for empty regions as
// well as the result.
OdResult OdGiSectionGeometryGenerator::regionsFromCurves(const OdModelerPieces& curves,
                                                         OdArray<OdModelerGeometryPtr>& regions)
{
    if (curves.isEmpty())
        return eOk;
    OdRxObjectPtr pService = odrxServiceDictionary()->getAt(kCreatorService);
    if (pService.isNull())
        return kNoGeometryCreator;
    OdRxObjectPtr pObject = OdRxClassPtr(pService.get())->create();
    if (pObject.isNull())
        return kNoGeometryCreator;
    OdModelerGeometryCreatorPtr pCreator(pObject.get());
    return pCreator->createRegions(curves, regions);
}

// The modulo closes the outline: with 4 vertices the last line runs from vertex 3 back to vertex
// 0. The outline is laid at bottom and swept by top - bottom, so direction must have unit length.
OdModelerGeometryPtr OdGiSectionGeometryGenerator::buildClosedCuttingBody(const OdArray<OdGePoint3d>& vertices,
                                                                          const OdGeVector3d& direction,
                                                                          double bottom, double top)
{
    const OdGeVector3d shift = direction * bottom;
    return callModeler([&] {
        OdModelerPieces lines;
        const unsigned n = vertices.size();
        for (unsigned i = 0; i < n; ++i)
            lines.append(lineBetween(vertices[i] + shift, vertices[(i + 1) % n] + shift));
        return extrudedRegion(lines, direction * (top - bottom), false);
    });
}

// Needs at least two vertices, since k and the end segments index them directly. The outline stays
// open: 3 points give 2 lines and no closing one.
OdModelerGeometryPtr OdGiSectionGeometryGenerator::buildPlaneCuttingBody(const OdArray<OdGePoint3d>& vertices,
                                                                         const OdModelerGeometry* pBody,
                                                                         const OdGeVector3d& direction,
                                                                         double bottom, double top)
{
    const unsigned k = vertices.size() - 1;
    double reach = 1.0;
    OdGeExtents3d box(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    if (pBody && pBody->getExtents(box) && isOrdered(box)) {
        const double diagonal = box.minPoint().distanceTo(box.maxPoint());
        if (diagonal > 0.0)
            reach = diagonal;
    }
    // Both ends reach beyond the entity, each measured from its own end.
    OdArray<OdGePoint3d> outline;
    // The diagonal scales the end segment: with vertices at x = 0 and x = 2 and a reach of 10,
    // this end lands at 2 - 20 = -18. A reach of 1 leaves it at vertex 0.
    outline.append(vertices[1] + (vertices[0] - vertices[1]) * reach);
    for (unsigned i = 1; i < k; ++i)
        outline.append(vertices[i]);
    outline.append(vertices[k] + (vertices[k] - vertices[k - 1]) * reach);
    const OdGeVector3d shift = direction * bottom;
    return callModeler([&] {
        OdModelerPieces lines;
        for (unsigned i = 0; i + 1 < outline.size(); ++i)
            lines.append(lineBetween(outline[i] + shift, outline[i + 1] + shift));
        return extrudedRegion(lines, direction * (top - bottom), true);
    });
}

// Null means that no cutter can be had. With the section's flag set, a kept body is tried first; a
// boundary section also checks its depth range against the entity and rebuilds it when needed,
// while other states take it as it is. Otherwise a new body is built and, with the flag set,
// stored for the next entity.
OdModelerGeometryPtr OdGiSectionGeometryGenerator::cuttingBodyFor(const OdDbSection* pSection,
                                                                  const OdModelerGeometry* pBody) const
{
    OdArray<OdGePoint3d> vertices;
    pSection->getVertices(vertices);
    OdGeVector3d direction = pSection->verticalDirection();
    const double length = direction.length();
    // The original length is kept because the heights further down are scaled by it; a zero
    // direction is left undivided.
    if (length > kOdGeZeroLength)
        direction /= length;
    const bool bCaching = m_manager.isSectionFlagSet(pSection);
    SectionCuttingBodyHolderRef pHolder;
    if (bCaching) {
        OdRxObjectPtr pKept = pSection->cuttingBodyHolder();
        pHolder = SectionCuttingBodyHolderRef(dynamic_cast<SectionCuttingBodyHolder*>(pKept.get()));
        if (!pHolder.isNull() && !pHolder->m_pBody.isNull() && pSection->state() == OdDbSection::kBoundary) {
            double lo = 0.0, hi = 0.0;
            if (vertices.isEmpty() || !extentsDepthRange(vertices[0], direction, pBody, lo, hi))
                return OdModelerGeometryPtr();
            // Both ends need more than the tolerance to spare, so an entity that just touches an
            // end of the kept range causes a rebuild.
            const bool bInside = lo - pHolder->m_minimum > kOdGeDefaultTol &&
                                 pHolder->m_maximum - hi > kOdGeDefaultTol;
            if (!bInside) {
                // The kept range is joined in before enlarging, so entities that fitted before
                // still fit. A kept range of -16 to 24 and an entity from 20 to 30 give -16 to 30,
                // middle 7 and half 230, hence -223 to 237.
                lo = std::min(lo, pHolder->m_minimum);
                hi = std::max(hi, pHolder->m_maximum);
                double h = hi - lo;
                if (h == 0.0)
                    h = 1.0;
                const double middle = (lo + hi) / 2.0;
                const double half = h * kRangeEnlargement / 2.0;
                pHolder->m_pBody = buildClosedCuttingBody(vertices, direction, middle - half, middle + half);
                pHolder->m_minimum = middle - half;
                pHolder->m_maximum = middle + half;
            }
        }
        if (!pHolder.isNull() && !pHolder->m_pBody.isNull())
            return pHolder->m_pBody;
    }
    // Also guards vertices[0] below. The negated comparison turns away a NaN length too.
    if (vertices.size() <= 2 || !(length > kOdGeDefaultTol))
        return OdModelerGeometryPtr();
    // The heights count in multiples of the undivided direction: height1 = 3, height2 = 1 and
    // length 2 give -2 to 6. They hold only when no body is given.
    double bottom = -(pSection->height2() * length);
    double top = pSection->height1() * length;
    if (pBody) {
        double lo = 0.0, hi = 0.0;
        if (!extentsDepthRange(vertices[0], direction, pBody, lo, hi))
            return OdModelerGeometryPtr();
        double h = hi - lo;
        // A body lying flat at depth 3 would give a cutter without thickness; with h = 1 it runs
        // from -2 to 8.
        if (h == 0.0)
            h = 1.0;
        const double middle = (lo + hi) / 2.0;
        bottom = middle - h * kRangeEnlargement / 2.0;
        top = middle + h * kRangeEnlargement / 2.0;
    }
    OdModelerGeometryPtr pCutter = pSection->state() == OdDbSection::kPlane
                                       ? buildPlaneCuttingBody(vertices, pBody, direction, bottom, top)
                                       : buildClosedCuttingBody(vertices, direction, bottom, top);
    if (bCaching && !pCutter.isNull()) {
        if (pHolder.isNull()) {
            pHolder = OdRxObjectImpl<SectionCuttingBodyHolder>::createObject();
            pSection->setCuttingBodyHolder(pHolder.get());
        }
        pHolder->m_pBody = pCutter;
        pHolder->m_minimum = pBody ? bottom : 0.0;
        pHolder->m_maximum = pBody ? top : 0.0;
    }
    return pCutter;
}

// Completes the context through the body of a clone, with busy set to 1 just for that call. A
// clone without a modeler body gives eInvalidInput.
OdResult OdGiSectionGeometryGenerator::completeByClone(OdModelerSectionContext& context, const OdDbEntity* pEntity,
                                                       OdUInt8* pFlag) const
{
    OdRxObjectPtr pCloneObject = pEntity->clone();
    OdDbEntityPtr pClone = OdDbEntity::query(pCloneObject.get());
    OdModelerGeometryPtr pCloneBody = modelerBodyOf(pClone.get());
    if (pCloneBody.isNull())
        return eInvalidInput;
    context.busy = 1;
    const OdResult result = pCloneBody->completeSection(context, pClone.get(), pFlag);
    context.busy = 0;
    return result;
}

// Mode 1 splits the body at the cutter; any other mode combines the two. bType2Switch asks for the
// first group and bKey8Switch for the second. pFlag may be null; when given, a zero in it also
// makes the second group be computed. Unless a step fails or the faces cannot be had, the cutter's
// completeSection comes last, after the groups are filled.
OdResult OdGiSectionGeometryGenerator::modelerStep(OdModelerSectionContext& context, const OdModelerGeometry* pCutter,
                                                   const OdModelerGeometry* pBody, const OdDbEntity* pEntity,
                                                   OdUInt8* pFlag, int mode) const
{
    OdModelerPieces& first = *context.groups[0];
    OdModelerPieces& second = *context.groups[1];
    const OdDbSectionSettings* pSettings = static_cast<const OdDbSectionSettings*>(context.pSettings.get());
    // An entity outside any database counts as matching. Without settings, an entity in a database
    // does not, and its pieces are not given its properties.
    const bool bSameDatabase = !pEntity->database() || (pSettings && pEntity->database() == pSettings->database());
    auto giveProperties = [&] {
        if (bSameDatabase) {
            for (const OdRxObjectPtr& pPiece : first) {
                if (OdDbEntityPtr pPieceEntity = OdDbEntity::query(pPiece.get()))
                    pPieceEntity->setPropertiesFrom(pEntity);
            }
        }
        if (pFlag)
            *pFlag = first.isEmpty() ? 1 : 0;
    };
    // With a zero flag the second group may have been computed only to see whether anything lies
    // there: if so the flag turns 1, and the pieces are dropped again unless bKey8Switch wants
    // them.
    auto keepSecond = [&] {
        if (pFlag && !*pFlag && !second.isEmpty())
            *pFlag = 1;
        if (!context.bKey8Switch)
            second.clear();
    };
    OdResult result = eInvalidInput;
    bool bCompleted = false;
    if (mode == 1) {
        OdModelerPieces pieces;
        // A trial whose pieces are thrown away; when it fails or yields none, the split is not
        // tried and the clone completes the context instead.
        const OdResult combined = pBody->combine(OdModelerGeometry::kCombineFirst, pCutter, pieces);
        if (combined != eOk || pieces.isEmpty()) {
            result = completeByClone(context, pEntity, pFlag);
            bCompleted = true;
        } else {
            OdRxObjectPtr pFront, pBack;
            result = pBody->split(pCutter, pFront, pBack, true);
            if (result == eOk) {
                if (context.bType2Switch && !pBack.isNull()) {
                    first.append(pBack);
                    giveProperties();
                }
                if ((context.bKey8Switch || (pFlag && !*pFlag)) && !pFront.isNull()) {
                    second.append(pFront);
                    keepSecond();
                }
            }
        }
    } else {
        if (context.bType2Switch) {
            result = pBody->combine(OdModelerGeometry::kCombineFirst, pCutter, first);
            giveProperties();
        }
        if (context.bKey8Switch || (pFlag && !*pFlag)) {
            // Without bType2Switch, result still holds its starting eInvalidInput, which is no
            // failure, so only a failed first combine ends here.
            if (result != eOk && context.bType2Switch)
                return result;
            result = pBody->combine(OdModelerGeometry::kCombineSecond, pCutter, second);
            keepSecond();
        }
    }
    if (result != eOk)
        return result;
    if (!bCompleted) {
        // Each group that was asked for must hold pieces before the cutter's faces are worked on;
        // one empty group is enough to skip this step.
        if ((!context.bType2Switch || !first.isEmpty()) && (!context.bKey8Switch || !second.isEmpty()) &&
            (context.bType4Switch || context.key2Value != 0)) {
            OdArray<OdModelerGeometryPtr> faces;
            if (pCutter->faceBodies(faces) != eOk)
                return eOk;
            for (const OdModelerGeometryPtr& pFace : faces) {
                if (!pFace.isNull())
                    pBody->combine(OdModelerGeometry::kCombineFirst, pFace.get(), context.working);
            }
        }
    }
    return pCutter->completeSection(context, pEntity, pFlag);
}

// Works on the first four groups only; groups[4] is left as it came. The groups are cleared once a
// body is found, so the early returns leave them untouched.
OdResult OdGiSectionGeometryGenerator::generateEntitySection(const OdDbSection* pSection, const OdDbEntity* pEntity,
                                                             OdModelerPieces groups[5]) const
{
    if (pSection->numVertices() < 2)
        return eInvalidInput;
    OdModelerGeometryPtr pBody = modelerBodyOf(pEntity);
    if (pBody.isNull())
        return needsNoSectionGeometry(pEntity) ? eOk : eInvalidInput;
    OdModelerSectionContext context;
    for (int i = 0; i < 4; ++i) {
        groups[i].clear();
        context.groups[i] = &groups[i];
    }
    context.pSection = pSection;
    OdDbSectionSettingsPtr pSettings = pSection->getSettings();
    context.pSettings = pSettings.get();
    if (!pSettings.isNull()) {
        context.bKey8Switch = pSettings->getSwitch1(1, 8);
        context.key2Value = pSettings->getInteger3(1, 2);
    }
    switch (pSection->state()) {
    case OdDbSection::kPlane:
        // cuttingBodyFor builds no cutter from two vertices, so such a plane section goes straight
        // to the clone.
        if (pSection->numVertices() > 2) {
            OdModelerGeometryPtr pCutter = cuttingBodyFor(pSection, pBody.get());
            if (pCutter.isNull())
                return eInvalidInput;
            return modelerStep(context, pCutter.get(), pBody.get(), pEntity, nullptr, 1);
        }
        return completeByClone(context, pEntity, nullptr);
    case OdDbSection::kBoundary:
    case OdDbSection::kVolume: {
        const bool bBoundary = pSection->state() == OdDbSection::kBoundary;
        // A boundary takes its depth from the entity's extents; a volume passes no body, so a new
        // cutter takes its depth from the section's heights.
        OdModelerGeometryPtr pCutter = cuttingBodyFor(pSection, bBoundary ? pBody.get() : nullptr);
        if (pCutter.isNull())
            return eInvalidInput;
        return modelerStep(context, pCutter.get(), pBody.get(), pEntity, nullptr, 0);
    }
    default:
        return eOk;
    }
}
