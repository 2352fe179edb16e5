// The MText's answers that may come from its datum for the current annotation scale:
// location, attachment, direction, rotation, text height, columns width and the measured
// sizes, and the change of attachment that keeps the text where it is on screen.
//
// A datum applies when the MText has one for the database's current annotation scale and
// it is not the default one; a datum of another class than OdDbMTextContextData raises
// OdError_NotThatKindOfClass.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbDatabasePE.h"
#include "db/objects/OdDbAnnotativeObjectPE.h"
#include "db/objects/OdDbContextDataExt.h"
#include "db/objects/OdDbMText.h"
#include "db/objects/OdDbMTextContextData.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/text/MTextLayout.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kMTextTwoPi = 6.283185307179586;

// Directions 0, 3 and 4 are vertical and 1 and 2 horizontal whatever the style says; any other
// value leaves the choice to the style's vertical flag.
bool isVerticalDirection(bool styleVertical, OdUInt8 direction)
{
    switch (direction) {
    case 0:
    case 3:
    case 4:
        return true;
    case 1:
    case 2:
        return false;
    default:
        return styleVertical;
    }
}

// Gutters lie only between columns, so there is one fewer than columns: 3 columns of 4.0 with
// gutters of 1.0 span 2 x 1.0 + 3 x 4.0 = 14.0.
double columnsSpan(OdInt32 count, double gutter, double columnWidth)
{
    return (count - 1) * gutter + count * columnWidth;
}

}  // namespace

// Returns null both when there is no datum for the current scale and when that datum is the
// default one. Callers read null as "use the text's own values", so they need no check of their
// own for the default.
OdDbMTextContextDataPtr OdDbMText::applyingContextData() const
{
    const OdDbObjectContextDataPtr pCurrent = currentScaleContextData(this);
    if (!pCurrent)
        return OdDbMTextContextDataPtr();
    const OdDbMTextContextDataPtr pData = OdDbMTextContextData::cast(pCurrent.get());
    return pData->isDefault() ? OdDbMTextContextDataPtr() : pData;
}

OdGePoint3d OdDbMText::location() const
{
    assertReadEnabled();
    if (const OdDbMTextContextDataPtr pData = applyingContextData())
        return pData->location();
    return mtextImpl()->m_layout.m_location;
}

// The normal is read from the text itself even when a datum applies, unlike location and
// direction.
OdGeVector3d OdDbMText::normal() const
{
    assertReadEnabled();
    return mtextImpl()->m_layout.m_normal;
}

OdUInt8 OdDbMText::attachment() const
{
    assertReadEnabled();
    if (const OdDbMTextContextDataPtr pData = applyingContextData())
        return pData->attachment();
    return mtextImpl()->m_layout.m_attachment;
}

OdGeVector3d OdDbMText::direction() const
{
    assertReadEnabled();
    if (const OdDbMTextContextDataPtr pData = applyingContextData())
        return pData->direction();
    return mtextImpl()->m_layout.m_xDirection;
}

double OdDbMText::rotation() const
{
    assertReadEnabled();
    // The direction may come from the applying datum, while the plane is that of the text's own
    // normal. Projecting first makes the angle one within the text's plane.
    const OdGeVector3d inPlane = OdGeMatrix3d::worldToPlane(mtextImpl()->m_layout.m_normal) * direction();
    double angle = std::atan2(inPlane.y, inPlane.x);
    // atan2 answers between -pi and pi, so negative angles are moved up by a full turn: direction
    // (0, -1, 0) gives -pi/2 and becomes 3pi/2. An angle below zero by no more than the tolerance
    // is left alone, so that rounding noise does not turn a rotation of 0 into nearly 2pi.
    if (angle < -kOdGeDefaultTol)
        angle += kMTextTwoPi;
    return angle;
}

double OdDbMText::textHeight() const
{
    assertReadEnabled();
    const double stored = mtextImpl()->m_layout.m_textHeight;
    if (!readAnnotativeFlag(this))
        return stored;
    const OdDbContextDataQueryPtr pQuery = OdDbContextDataQuery::query(this);
    if (!pQuery)
        throw OdError_NotThatKindOfClass(rxClass(), OdDbContextDataQuery::desc());
    const OdDbContextDataExtPtr pExt = OdDbContextDataExt::cast(pQuery.get());
    const OdDbObjectContextDataPtr pDefault = pExt->defaultContextData(this);
    // Without a datum for the current scale the default datum takes its place. A default datum
    // leads to the stored height below.
    OdDbObjectContextDataPtr pData = currentScaleContextData(this);
    if (!pData)
        pData = pDefault;
    double s1 = 0.0;
    // The test for 0 guards the division below. The short-circuit order matters: getScale is
    // reached only with a datum that exists and is not the default, and s1 is compared only after
    // it has been filled.
    if (!pData || pData->isDefault() || pData->getScale(s1) != eOk || s1 == 0.0)
        return stored;
    double s2 = 1.0;
    if (!pDefault || pDefault->getScale(s2) != eOk)
        s2 = 1.0;
    // The stored height belongs to the default scale. With a stored height of 2.0, a default scale
    // of 1 and a current scale of 0.5 the answer is 2.0 x 1 / 0.5 = 4.0.
    return stored * s2 / s1;
}

OdDbObjectId OdDbMText::textStyleId() const
{
    assertReadEnabled();
    OdDbMTextImpl* pImpl = mtextImpl();
    // Although this is a query, it stores the database's first text style in a text that has none,
    // so later calls return the same id without another lookup. A text without a database keeps
    // its null id, which callers have to expect.
    if (pImpl->m_textStyleId.isNull() && pImpl->m_pDatabase)
        pImpl->m_textStyleId = pImpl->m_pDatabase->firstTextStyleId();
    return pImpl->m_textStyleId;
}

double OdDbMText::columnsWidth() const
{
    assertReadEnabled();
    if (const OdDbMTextContextDataPtr pData = applyingContextData()) {
        if (pData->columnType() != 0)
            return columnsSpan(pData->columnCount(), pData->columnGutter(), pData->columnWidth());
        return pData->width();
    }
    const MTextColumnSettings& columns = mtextImpl()->m_columns;
    if (columns.m_columnType != 0)
        return columnsSpan(columns.m_columnCount, columns.m_gutter, columns.m_columnWidth);
    return mtextImpl()->m_layout.m_definedWidth;
}

double OdDbMText::actualWidth() const
{
    assertReadEnabled();
    if (const OdDbMTextContextDataPtr pData = applyingContextData()) {
        // The measured sizes for the datum go into a copy, so the text's own m_layout keeps the
        // sizes that belong to its own values.
        MTextLayoutData copy = mtextImpl()->m_layout;
        mtextImpl()->measureInContext(this, pData, copy);
        return copy.m_actualWidth;
    }
    mtextImpl()->measure(nullptr, this);
    return mtextImpl()->m_layout.m_actualWidth;
}

double OdDbMText::actualHeight() const
{
    assertReadEnabled();
    if (const OdDbMTextContextDataPtr pData = applyingContextData()) {
        MTextLayoutData copy = mtextImpl()->m_layout;
        mtextImpl()->measureInContext(this, pData, copy);
        return copy.m_actualHeight;
    }
    mtextImpl()->measure(nullptr, this);
    return mtextImpl()->m_layout.m_actualHeight;
}

OdResult OdDbMText::setAttachmentMovingLocation(OdUInt8 attachment)
{
    // The range is checked before write access is asked for, so a bad value returns its code and
    // changes nothing.
    if (attachment < 1 || attachment > 9)
        return eInvalidInput;
    assertWriteEnabled();
    OdDbMTextImpl* pImpl = mtextImpl();
    // The datum is fetched here without applyingContextData because a default datum is needed too:
    // it does not supply the old values, but it is updated at the end.
    const OdDbObjectContextDataPtr pCurrent = currentScaleContextData(this);
    const OdDbMTextContextDataPtr pDatum =
        pCurrent ? OdDbMTextContextData::cast(pCurrent.get()) : OdDbMTextContextDataPtr();
    const bool applies = pDatum && !pDatum->isDefault();

    OdUInt8 old = 0;
    OdGePoint3d point;
    if (applies) {
        old = pDatum->attachment();
        point = pDatum->location();
    } else {
        old = pImpl->m_layout.m_attachment;
        point = pImpl->m_layout.m_location;
    }
    // Leaving before anything is measured or cleared keeps the cached layout for an unchanged
    // attachment.
    if (old == attachment)
        return eOk;
    MTextLayoutData sizes = pImpl->m_layout;
    if (applies) {
        pImpl->measureInContext(this, pDatum, sizes);
    } else {
        pImpl->measure(nullptr, this);
        sizes = pImpl->m_layout;
    }

    OdGiTextStyleData style;
    const OdDbObjectId styleId = textStyleId();
    if (!styleId.isNull())
        OdDbTextStyleTableRecord::giTextStyle(styleId, style);
    const bool vertical = isVerticalDirection(style.isFlagSet(OdGiTextStyleData::kStyleFlag0x04),
                                              pImpl->m_layout.m_drawingDirection);
    // W and Ht are the extents of the box that the attachment points sit on. A size set by the
    // user goes before a measured one, except that more than one column uses the measured width.
    // For a vertical layout the defined width and height change places, and T keeps the measured
    // height.
    double W = 0.0;
    double Ht = 0.0;
    double T = 0.0;
    if (!sizes.m_laidOutVertically) {
        Ht = sizes.m_definedHeight != 0.0 ? sizes.m_definedHeight
             : sizes.m_actualHeight != 0.0 ? sizes.m_actualHeight
                                           : sizes.m_textHeight;
        W = sizes.m_definedWidth == 0.0 || sizes.m_columnCount > 1 ? sizes.m_actualWidth : sizes.m_definedWidth;
    } else {
        W = sizes.m_definedHeight != 0.0 ? sizes.m_definedHeight : sizes.m_actualWidth;
        Ht = sizes.m_definedWidth != 0.0 ? sizes.m_definedWidth : sizes.m_actualHeight;
        T = sizes.m_actualHeight;
    }
    // Attachments 1 to 9 run row by row from the top left, three to a row: 6 gives column 2 and
    // row 1, the middle right.
    auto column = [](OdUInt8 a) { return (a - 1) % 3; };
    auto row = [](OdUInt8 a) { return (a - 1) / 3; };
    double dx = 0.0;
    double dy = 0.0;
    // From the old point to the top-left corner.
    if (column(old) == 1)
        dx = -W / 2.0;
    else if (column(old) == 2)
        dx = -W;
    // For vertical text Ht cancels out: the middle row comes to T / 2 and the bottom row to T. The
    // move to the new point below uses the same amounts with the opposite sign, so going there and
    // back returns to the start.
    if (row(old) == 1)
        dy = Ht / 2.0 - (vertical ? (Ht - T) / 2.0 : 0.0);
    else if (row(old) == 2)
        dy = vertical ? T : Ht;
    // Then to the new point.
    if (column(attachment) == 1)
        dx += W / 2.0;
    else if (column(attachment) == 2)
        dx += W;
    if (row(attachment) == 1)
        dy += -Ht / 2.0 + (vertical ? (Ht - T) / 2.0 : 0.0);
    else if (row(attachment) == 2)
        dy += -Ht + (vertical ? Ht - T : 0.0);

    // The offset is measured along the text's own axes and has to be turned by its rotation before
    // it is added. For a box 10 wide and 2 high, going from 1 to 9 gives (10, -2) unrotated.
    const double theta = rotation();
    point.x += std::cos(theta) * dx - std::sin(theta) * dy;
    point.y += std::sin(theta) * dx + std::cos(theta) * dy;

    // An applying datum takes the change alone, and the text's own values and cache stay as they
    // are. A default datum is updated and the text's own values follow, so the two stay in step.
    if (pDatum) {
        pDatum->setLocation(point);
        pDatum->setAttachment(attachment);
        if (!pDatum->isDefault())
            return eOk;
    }
    pImpl->m_layout.m_location = point;
    pImpl->m_layout.m_attachment = attachment;
    // The cached fragments were placed for the old attachment and location, so they are dropped
    // for the next measurement or drawing.
    pImpl->m_fragmentCache.clear();
    return eOk;
}
