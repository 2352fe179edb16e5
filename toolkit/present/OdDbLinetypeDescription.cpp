/*
 * Turns a linetype id into the dash data used for drawing. The id is opened first; once a record
 * is found, a divisor is chosen from the database's settings and its current annotation scale, and
 * odDbFillLinetypeDashes copies the dashes through that divisor. The ByLayer and ByBlock flags
 * come last, from comparing the id with the database's two special linetype ids. The caller's
 * description may hold an earlier result, so old dashes and flags are replaced or cleared rather
 * than added to.
 */
#include "present/OdDbLinetypeDescription.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObjectContextManager.h"
#include "db/objects/OdDbLinetypeTableRecord.h"
#include "db/objects/OdDbScale.h"
#include "ge/OdGeTol.h"

#include <cmath>

namespace {

// The result is used as a divisor: a missing collection or context, a failed getScale and a scale
// within kOdGePaperTol of zero all give 1.0.
double annotationScaleOf(OdDbDatabase* pDb)
{
    const OdDbObjectContextCollectionPtr pScales =
        pDb->objectContextManager()->contextCollection(kAnnotationScalesCollection);
    if (!pScales)
        return 1.0;
    const OdRxObjectPtr pCurrent = pScales->currentContext();
    if (!pCurrent)
        return 1.0;
    double scale = 1.0;
    if (OdDbAnnotationScalePtr(pCurrent)->getScale(scale) != eOk || std::fabs(scale) <= kOdGePaperTol)
        return 1.0;
    return scale;
}

void emptyDescription(OdGiLinetype& description)
{
    description.patternLengthValue = 0.0;
    description.dashes.clear();
    description.flags &= ~OdGiLinetype::kPatternLengthValid;
}

}  // namespace

void odDbFillLinetypeDashes(const OdDbLinetypeTableRecord* pRecord, double scale, OdGiLinetype& description)
{
    if (!pRecord) {
        emptyDescription(description);
        return;
    }
    description.patternLengthValue = pRecord->patternLength() / scale;
    // Dashes gather in a local array that replaces the caller's after the loop, so those of an
    // earlier fill cannot mix with the new ones.
    OdGiLinetypeDashArray dashes;
    // The count is read again after each dash, as a record may change under a reader.
    for (int i = 0; i < pRecord->numDashes(); ++i) {
        OdGiLinetypeDash dash;
        dash.length = pRecord->dashLengthAt(i) / scale;
        dash.styleId = pRecord->shapeStyleAt(i);
        dash.shapeNumber = pRecord->shapeNumberAt(i);
        const OdGeVector2d offset = pRecord->shapeOffsetAt(i);
        dash.shapeOffset = OdGeVector2d(offset.x / scale, offset.y / scale);
        dash.shapeRotation = pRecord->shapeRotationAt(i);
        dash.shapeScale = pRecord->shapeScaleAt(i) / scale;
        dash.textString = pRecord->textAt(i);
        // The applier embeds an element only with the text or shape bit.
        if (pRecord->orientationFlagAt(i))
            dash.flags |= OdGiLinetypeDash::kRotationAbsolute;
        if (!dash.textString.isEmpty())
            dash.flags |= OdGiLinetypeDash::kEmbeddedText;
        if (dash.shapeNumber != 0)
            dash.flags |= OdGiLinetypeDash::kEmbeddedShape;
        dashes.append(dash);
    }
    // A record without dashes may still store a length, so the length set above has to go back to
    // 0.
    if (dashes.isEmpty())
        emptyDescription(description);
    else
        description.dashes = dashes;
    description.flags &= ~OdGiLinetype::kPatternLengthValid;
}

bool odDbLinetypeDescription(OdDbStub* linetypeId, OdGiLinetype& description)
{
    const OdDbObjectId id(linetypeId);
    const OdDbObjectPtr pObject = id.openObject();
    if (!pObject) {
        emptyDescription(description);
        description.flags &= ~OdGiLinetype::kByLayer;
        return false;
    }
    // For an object of another class this conversion throws, before the description has been
    // touched.
    const OdDbLinetypeTableRecordPtr pRecord(pObject);
    OdDbDatabase* pDb = pRecord->database();
    // Without a database both ids stay null and match no opened record, so neither flag gets set.
    OdDbObjectId byLayerId, byBlockId;
    if (pDb) {
        byLayerId = pDb->getLinetypeByLayerId();
        byBlockId = pDb->getLinetypeByBlockId();
    }
    // Lengths are divided, so a scale of 0.5 turns a dash of 2.0 into 4.0.
    double scale = 1.0;
    if (pDb && id != byLayerId && id != byBlockId && pDb->tiledModelMode() && pDb->annotativeLinetypeScaling())
        scale = annotationScaleOf(pDb);
    odDbFillLinetypeDashes(pRecord, scale, description);
    description.flags &= ~(OdGiLinetype::kByBlock | OdGiLinetype::kByLayer);
    if (id == byLayerId)
        description.flags |= OdGiLinetype::kByLayer;
    else if (id == byBlockId)
        description.flags |= OdGiLinetype::kByBlock;
    return true;
}
