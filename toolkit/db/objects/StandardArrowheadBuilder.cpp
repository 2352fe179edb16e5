/*
 * Finds the block of a standard arrowhead by name and, when the database has none, builds it from
 * simple entities. getStandardArrowheadBlockId looks the name up first; on a miss
 * createStandardArrowheadBlock matches it against the known names, starts a new block record and
 * runs the build method paired with the name. The build methods add their entities to
 * m_pBlockRecord through append, so beginArrowheadBlock has to run before them. Shapes are drawn
 * around the origin at unit scale, and tails run along the negative x axis to -1.
 */
#include "db/objects/StandardArrowheadBuilder.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbStatics.h"
#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbBlockBegin.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbPolyline.h"
#include "db/objects/OdDbSolid.h"
#include "runtime/OdError.h"

namespace {

// How each standard kind is built, in the order of the names' table (odDbStandardArrowheadNames).
typedef void (StandardArrowheadBuilder::*ArrowheadBuild)();
// Entry i builds the block named by odDbStandardArrowheadNames[i], so both tables must change
// together. An entry left out at the end would be null, and its block would stay empty without an
// error.
const ArrowheadBuild kBuilds[kOdDbStandardArrowheadCount] = {
    &StandardArrowheadBuilder::buildClosed,      &StandardArrowheadBuilder::buildDot,
    &StandardArrowheadBuilder::buildClosedBlank, &StandardArrowheadBuilder::buildOblique,
    &StandardArrowheadBuilder::buildArchTick,    &StandardArrowheadBuilder::buildOpen,
    &StandardArrowheadBuilder::buildOrigin,      &StandardArrowheadBuilder::buildOrigin2,
    &StandardArrowheadBuilder::buildOpen90,      &StandardArrowheadBuilder::buildOpen30,
    &StandardArrowheadBuilder::buildDotBlank,    &StandardArrowheadBuilder::buildDotSmall,
    &StandardArrowheadBuilder::buildBoxFilled,   &StandardArrowheadBuilder::buildBoxBlank,
    &StandardArrowheadBuilder::buildDatumFilled, &StandardArrowheadBuilder::buildDatumBlank,
    &StandardArrowheadBuilder::buildIntegral,    &StandardArrowheadBuilder::buildSmall,
};

// The kind without geometry: an empty block.
const OdChar kNoArrowhead[] = u"_None";

// The stored values: these decimals, not 1/6, tan 15 and tan 30 degrees.
constexpr double kSixth = 0.166667;
// Half the opening of the 30 degree arrowhead: each side leaves the axis at 15 degrees.
constexpr double kTan15 = 0.267949;
// Half the base of the datum triangle. With height 1 this makes the triangle equilateral: the base
// is 1.1547, and so is each slanted side.
constexpr double kTan30 = 0.57735;
constexpr double kIntegralRadius = 0.4541666700000001;

OdDbObjectId lookupBlockId(const OdString& name, OdDbDatabase* pDb)
{
    OdDbSymbolTablePtr pTable(pDb->getBlockTableId().safeOpenObject());
    return pTable->getAt(name);
}

}  // namespace

// Only looks up and never creates; the null id means that the name is empty or ".", or that no
// such block exists.
OdDbObjectId findStandardArrowheadBlockId(const OdString& name, OdDbDatabase* pDb)
{
    if (!pDb)
        throw OdError(eNoDatabase);
    if (name.isEmpty() || name == u".")
        return OdDbObjectId();
    OdDbObjectId id = lookupBlockId(name, pDb);
    // The name as given wins, so a block called "Dot" is found before "_Dot". The first character
    // can be read because empty names have returned above.
    if (id.isNull() && name.getAt(0) != u'_')
        id = lookupBlockId(OdString(u"_") + name, pDb);
    return id;
}

OdDbObjectId getStandardArrowheadBlockId(const OdString& name, OdDbDatabase* pDb)
{
    // This call also throws for a null database, before the builder's constructor uses the
    // pointer.
    const OdDbObjectId found = findStandardArrowheadBlockId(name, pDb);
    if (!found.isNull())
        return found;
    StandardArrowheadBuilder builder(pDb);
    const OdDbObjectId id = builder.createStandardArrowheadBlock(name.c_str());
    const int version = pDb->formatVersion();
    if (!id.isNull() && version <= 19) {
        OdDbBlockTableRecordPtr pRecord(id.safeOpenObject(OdDb::kForWrite));
        static_cast<OdDbBlockTableRecordImpl*>(pRecord->impl())->setVersion(pRecord, 1, version);
    }
    builder.releaseBlockRecord();
    return id;
}

// The by-block linetype is looked up once here, and append gives it to each entity.
StandardArrowheadBuilder::StandardArrowheadBuilder(OdDbDatabase* pDb)
    : m_pDatabase(pDb), m_byBlockLinetypeId(pDb->getLinetypeByBlockId())
{
}

StandardArrowheadBuilder::~StandardArrowheadBuilder() = default;

OdDbObjectId StandardArrowheadBuilder::createStandardArrowheadBlock(const OdChar* name)
{
    const OdString wanted(name);
    // Kind 0 is the empty one, kind i > 0 the standard kind i - 1.
    for (int kind = 0; kind <= kOdDbStandardArrowheadCount; ++kind) {
        const OdChar* blockName = kind == 0 ? kNoArrowhead : odDbStandardArrowheadNames[kind - 1];
        // Upper and lower case are the same, and the leading underscore may be missing: blockName
        // + 1 skips it, so "_None", "none" and "NONE" all match kind 0.
        if (wanted.iCompare(blockName) != 0 && wanted.iCompare(blockName + 1) != 0)
            continue;
        const ArrowheadBuild build = kind == 0 ? nullptr : kBuilds[kind - 1];
        // Stays outside the try block because beginArrowheadBlock erases the record itself when
        // opening the markers fails.
        beginArrowheadBlock(blockName);
        try {
            if (build)
                (this->*build)();
        } catch (...) {
            // No half-built block stays behind: the next call builds it again.
            eraseBlock();
            throw;
        }
        // The record stays held in m_pBlockRecord after the return, until releaseBlockRecord is
        // called.
        return m_pBlockRecord->objectId();
    }
    return OdDbObjectId();
}

void StandardArrowheadBuilder::beginArrowheadBlock(const OdChar* blockName)
{
    OdDbObjectPtr pObject = m_pDatabase->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTablePtr pTable(pObject);  // OdError_NotThatKindOfClass for another class
    m_pBlockRecord = OdDbBlockTableRecord::createObject();
    m_pBlockRecord->setName(blockName);
    pTable->add(m_pBlockRecord);
    // Either call can throw after the record has joined the table, so the record must be erased
    // again. One or both markers may be missing then, which is why eraseBlock tests their ids.
    try {
        m_pBlockRecord->openBlockBegin(OdDb::kForWrite);
        m_pBlockRecord->openBlockEnd(OdDb::kForWrite);
    } catch (...) {
        eraseBlock();
        throw;
    }
}

// Erases the contents first, then the begin and end markers, then the record itself. Releasing the
// pointer at the end makes a second call do nothing.
void StandardArrowheadBuilder::eraseBlock()
{
    if (m_pBlockRecord.isNull())
        return;
    OdDbBlockTableRecordImpl* pImpl = static_cast<OdDbBlockTableRecordImpl*>(m_pBlockRecord->impl());
    for (OdDbObjectIteratorPtr pIter = m_pBlockRecord->newIterator(); !pIter->done(); pIter->step())
        pIter->entity(OdDb::kForWrite)->erase();
    for (const OdDbObjectId& marker : {pImpl->m_blockBeginId, pImpl->m_blockEndId}) {
        if (!marker.isNull() && !marker.isErased())
            marker.safeOpenObject(OdDb::kForWrite)->erase();
    }
    m_pBlockRecord->erase();
    m_pBlockRecord.release();
}

// Linetype by block and color 0, which also means by block, let the arrowhead take its looks from
// the reference that inserts it. Lines, circles and arcs ask for the by-block lineweight as well;
// solids and polylines do not.
void StandardArrowheadBuilder::append(OdDbEntity* pEntity, bool byBlockLineweight)
{
    if (byBlockLineweight)
        pEntity->setLineWeight(OdDbEntity::kLnWtByBlock);
    pEntity->setLinetype(m_byBlockLinetypeId);
    pEntity->setColorIndex(0);
    m_pBlockRecord->appendOdDbEntity(pEntity);
}

void StandardArrowheadBuilder::addLine(double x1, double y1, double x2, double y2)
{
    OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setStartPoint(OdGePoint3d(x1, y1, 0.0));
    pLine->setEndPoint(OdGePoint3d(x2, y2, 0.0));
    append(pLine, true);
}

void StandardArrowheadBuilder::addCircle(double x, double y, double radius)
{
    OdDbCirclePtr pCircle = OdDbCircle::createObject();
    pCircle->setCenter(OdGePoint3d(x, y, 0.0));
    pCircle->setRadius(radius);
    append(pCircle, true);
}

void StandardArrowheadBuilder::addArc(double x, double y, double startAngle, double endAngle, double radius)
{
    OdDbArcPtr pArc = OdDbArc::createObject();
    pArc->setCenter(OdGePoint3d(x, y, 0.0));
    pArc->setStartAngle(startAngle);
    pArc->setEndAngle(endAngle);
    pArc->setRadius(radius);
    append(pArc, true);
}

void StandardArrowheadBuilder::addSolid(const double corners[4][2])
{
    OdDbSolidPtr pSolid = OdDbSolid::createObject();
    for (OdUInt16 i = 0; i < 4; ++i)
        pSolid->setPointAt(i, OdGePoint3d(corners[i][0], corners[i][1], 0.0));
    append(pSolid, false);
}

// Two vertices are enough for the shapes here: an open straight stroke, or a closed ring of two
// arcs, where bulge2 shapes the segment back to the first vertex.
void StandardArrowheadBuilder::addPolyline(double width, double x1, double y1, double bulge1, double x2, double y2,
                                           double bulge2, bool closed)
{
    OdDbPolylinePtr pPolyline = OdDbPolyline::createObject();
    pPolyline->setConstantWidth(width);
    pPolyline->addVertexAt(0, OdGePoint2d(x1, y1), bulge1, -1.0, -1.0, 0);
    pPolyline->addVertexAt(1, OdGePoint2d(x2, y2), bulge2, -1.0, -1.0, 0);
    if (closed)
        pPolyline->setClosed(true);
    append(pPolyline, false);
}

void StandardArrowheadBuilder::buildClosed()
{
    buildClosedBlank();
    addLine(0, 0, -1, 0);
}

void StandardArrowheadBuilder::buildDot()
{
    // Two half circles of radius 0.25 drawn 0.5 wide cover everything from the center out to 0.5,
    // which gives a filled disc. Without the closing segment only half of it would appear.
    addPolyline(0.5, -0.25, 0, 1, 0.25, 0, 1, true);
    addLine(-0.5, 0, -1, 0);
}

void StandardArrowheadBuilder::buildClosedBlank()
{
    // Two sides meet in the tip at the origin, and the third line closes the base at x = -1.
    // buildClosed relies on this outline and adds the center line.
    addLine(-1, kSixth, 0, 0);
    addLine(0, 0, -1, -kSixth);
    addLine(-1, kSixth, -1, -kSixth);
}

void StandardArrowheadBuilder::buildOblique()
{
    addLine(-0.5, -0.5, 0.5, 0.5);
}

void StandardArrowheadBuilder::buildArchTick()
{
    // The same diagonal as the oblique stroke, but as a polyline, since a line could not carry the
    // width of 0.15.
    addPolyline(0.15, -0.5, -0.5, 0, 0.5, 0.5, 0, false);
}

void StandardArrowheadBuilder::buildOpen()
{
    addLine(-1, kSixth, 0, 0);
    addLine(-1, -kSixth, 0, 0);
    addLine(0, 0, -1, 0);
}

void StandardArrowheadBuilder::buildOrigin()
{
    addCircle(0, 0, 0.5);
    // This tail starts at the center and so crosses the circle's inside; buildOrigin2 and
    // buildDotBlank start theirs at the rim, x = -0.5.
    addLine(0, 0, -1, 0);
}

void StandardArrowheadBuilder::buildOrigin2()
{
    addCircle(0, 0, 0.5);
    addCircle(0, 0, 0.25);
    addLine(-0.5, 0, -1, 0);
}

void StandardArrowheadBuilder::buildOpen90()
{
    // Equal steps of 0.5 in x and y put each side at 45 degrees to the axis, 90 between them.
    addLine(-0.5, 0.5, 0, 0);
    addLine(0, 0, -0.5, -0.5);
    addLine(0, 0, -1, 0);
}

void StandardArrowheadBuilder::buildOpen30()
{
    addLine(-1, kTan15, 0, 0);
    addLine(0, 0, -1, -kTan15);
    addLine(0, 0, -1, 0);
}

void StandardArrowheadBuilder::buildDotBlank()
{
    addCircle(0, 0, 0.5);
    addLine(-0.5, 0, -1, 0);
}

void StandardArrowheadBuilder::buildDotSmall()
{
    // The half width of 0.25 exceeds the ring's radius of 0.0625, so the middle is covered and the
    // dot reaches out to 0.3125. It has no tail.
    addPolyline(0.5, -0.0625, 0, 1, 0.0625, 0, 1, true);
}

void StandardArrowheadBuilder::buildBoxFilled()
{
    // A solid takes its corners in zigzag order, the top pair and then the bottom pair from left
    // to right. Listed around the outline they would give a bow tie.
    const double corners[4][2] = {{-0.5, 0.5}, {0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}};
    addSolid(corners);
    addLine(-0.5, 0, -1, 0);
}

void StandardArrowheadBuilder::buildBoxBlank()
{
    addLine(-0.5, -0.5, 0.5, -0.5);
    addLine(0.5, -0.5, 0.5, 0.5);
    addLine(0.5, 0.5, -0.5, 0.5);
    addLine(-0.5, 0.5, -0.5, -0.5);
    addLine(-0.5, 0, -1, 0);
}

void StandardArrowheadBuilder::buildDatumFilled()
{
    // The third corner is repeated as the fourth, which turns the four-cornered solid into a
    // triangle. Its base stands at the origin and its point is at x = -1.
    const double corners[4][2] = {{0, kTan30}, {-1, 0}, {0, -kTan30}, {0, -kTan30}};
    addSolid(corners);
}

void StandardArrowheadBuilder::buildDatumBlank()
{
    addLine(0, kTan30, -1, 0);
    addLine(-1, 0, 0, -kTan30);
    addLine(0, -kTan30, 0, kTan30);
}

void StandardArrowheadBuilder::buildIntegral()
{
    // The two arcs form an S through the origin. The second is the first turned by half a circle:
    // its center is negated and pi is added to both angles, as in 1.7802 + 3.1416 = 4.9218.
    addArc(0.444888, -0.091335, 1.780235837034216, 2.9321531433504737, kIntegralRadius);
    addArc(-0.444888, 0.091335, 4.921828490624009, 6.073745796940266, kIntegralRadius);
}

void StandardArrowheadBuilder::buildSmall()
{
    addCircle(0, 0, 0.25);
}
