/*
 * Gives access to the dashes of a linetype, which sit in one pattern held by the record's
 * implementation object. The per-dash accessors share one index check, made before the guard in
 * some and after it in others; that order decides which error is raised when both would fail. The
 * total length and changes to a dash are left to the pattern functions.
 */
#include "db/objects/OdDbLinetypeTableRecord.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord)

OdDbLinetypeTableRecord::OdDbLinetypeTableRecord() : OdDbSymbolTableRecord(new OdDbLinetypeTableRecordImpl) {}

OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecord::createObject()
{
    return OdSmartPtr<OdDbLinetypeTableRecord>(new OdRxObjectImpl<OdDbLinetypeTableRecord>(), kOdRxObjAttach);
}

const OdLinetypeDash& OdDbLinetypeTableRecord::checkedDash(int index) const
{
    const OdArray<OdLinetypeDash>& dashes = linetypeImpl()->m_pattern.dashes;
    // The sign is tested first because the cast would turn -1 into 4294967295. An empty pattern
    // refuses index 0 too.
    if (index < 0 || OdUInt32(index) >= dashes.size())
        throw OdError_InvalidIndex();
    return dashes[OdUInt32(index)];
}

int OdDbLinetypeTableRecord::numDashes() const
{
    assertReadEnabled();
    return int(linetypeImpl()->m_pattern.dashes.size());
}

double OdDbLinetypeTableRecord::patternLength() const
{
    assertReadEnabled();
    // Gaps count by size: dashes of 0.5 and -0.25 give 0.75.
    return linetypePatternLength(linetypeImpl()->m_pattern);
}

double OdDbLinetypeTableRecord::dashLengthAt(int index) const
{
    const OdLinetypeDash& dash = checkedDash(index);
    assertReadEnabled();
    return dash.length;
}

double OdDbLinetypeTableRecord::shapeScaleAt(int index) const
{
    const OdLinetypeDash& dash = checkedDash(index);
    assertReadEnabled();
    return dash.shapeScale;
}

double OdDbLinetypeTableRecord::shapeRotationAt(int index) const
{
    assertReadEnabled();
    return checkedDash(index).shapeRotation;
}

OdGeVector2d OdDbLinetypeTableRecord::shapeOffsetAt(int index) const
{
    const OdLinetypeDash& dash = checkedDash(index);
    assertReadEnabled();
    return dash.shapeOffset;
}

OdUInt16 OdDbLinetypeTableRecord::shapeNumberAt(int index) const
{
    const OdLinetypeDash& dash = checkedDash(index);
    assertReadEnabled();
    // Without the shape flag the result is 0, whatever the number field still holds.
    return (dash.dashFlags & OdLinetypeDash::kShape) ? dash.shapeNumber : OdUInt16(0);
}

bool OdDbLinetypeTableRecord::orientationFlagAt(int index) const
{
    assertReadEnabled();
    return (checkedDash(index).dashFlags & OdLinetypeDash::kOrientation) != 0;
}

OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int index) const
{
    const OdLinetypeDash& dash = checkedDash(index);
    assertReadEnabled();
    return dash.shapeStyle;
}

OdString OdDbLinetypeTableRecord::textAt(int index) const
{
    assertReadEnabled();
    return checkedDash(index).text;
}

void OdDbLinetypeTableRecord::setDashLengthAt(int index, double length)
{
    // Called only for its exception, so a bad index is refused before the write guard runs.
    checkedDash(index);
    assertWriteEnabled();
    linetypeSetDashLengthAt(linetypeImpl()->m_pattern, index, length);
}
