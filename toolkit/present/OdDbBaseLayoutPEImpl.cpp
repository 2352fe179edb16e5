/*
 * Answers questions about a layout by converting the object to an OdDbLayout and passing the
 * question on to its accessors. Three helpers carry the shared work: the class check, opening the
 * layout's block record, and telling the model layout from the others. Only the extents choose
 * between two sources, the database and the layout itself.
 */
#include "present/OdDbBaseLayoutPEImpl.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"

namespace {

// The cast only satisfies the smart pointer, which takes a non-const object; the methods here read
// and do not modify. The conversion is also where an object of another class is refused.
OdDbLayoutPtr layoutOf(const OdRxObject* pLayout)
{
    return OdDbLayoutPtr(const_cast<OdRxObject*>(pLayout));
}

// Opens with safeOpenObject, so a missing or null block id throws and callers can use the result
// without a null test.
OdDbBlockTableRecordPtr blockOf(const OdDbLayout* pLayout)
{
    return OdDbBlockTableRecordPtr(pLayout->getBlockTableRecordId().safeOpenObject());
}

// A layout outside any database is not the model layout. A true answer therefore also guarantees
// that database() is not null, which layoutExtents relies on.
bool isModel(const OdDbLayout* pLayout)
{
    OdDbDatabase* pDb = pLayout->database();
    return pDb && pLayout->getBlockTableRecordId() == pDb->getModelSpaceId();
}

}  // namespace

OdString OdDbBaseLayoutPEImpl::layoutName(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->getLayoutName();
}

bool OdDbBaseLayoutPEImpl::isModelLayout(const OdRxObject* pLayout) const
{
    return isModel(layoutOf(pLayout));
}

bool OdDbBaseLayoutPEImpl::printLineweights(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->printLineweights();
}

bool OdDbBaseLayoutPEImpl::showPlotStyles(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->showPlotStyles();
}

OdString OdDbBaseLayoutPEImpl::plotSettingsText(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->plotDeviceName();
}

bool OdDbBaseLayoutPEImpl::paperSize(const OdRxObject* pLayout, double& width, double& height) const
{
    layoutOf(pLayout)->paperSize(width, height);
    // The result is always true, here and in the other methods that fill values by reference,
    // apart from layoutExtents. It does not say whether the values are meaningful.
    return true;
}

OdInt16 OdDbBaseLayoutPEImpl::plotRotation(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->plotRotation();
}

double OdDbBaseLayoutPEImpl::topMargin(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->topMargin();
}

double OdDbBaseLayoutPEImpl::rightMargin(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->rightMargin();
}

double OdDbBaseLayoutPEImpl::bottomMargin(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->bottomMargin();
}

double OdDbBaseLayoutPEImpl::leftMargin(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->leftMargin();
}

OdDbStub* OdDbBaseLayoutPEImpl::layoutIdOfBlock(const OdRxObject* pLayout) const
{
    // Goes from the layout to its block record and returns the layout id stored there. It equals
    // the layout's own id only while the two objects refer to each other.
    return blockOf(layoutOf(pLayout))->getLayoutId();
}

bool OdDbBaseLayoutPEImpl::hasNoOverallViewport(const OdRxObject* pLayout) const
{
    const OdDbObjectId first = layoutOf(pLayout)->firstViewportId();
    // The null test comes first, so the erased state is asked only of an id that refers to
    // something.
    return first.isNull() || first.isErased();
}

OdInt32 OdDbBaseLayoutPEImpl::blockRecordOperation(const OdRxObject* pLayout, OdInt32 argument) const
{
    // With flags 0x12, the argument 0x10 gives 0x10 and 0x01 gives 0. The block record is opened
    // even when the argument is 0, so a missing block throws in any case.
    return OdInt32(blockOf(layoutOf(pLayout))->flags()) & argument;
}

bool OdDbBaseLayoutPEImpl::useStandardScale(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->useStandardScale();
}

bool OdDbBaseLayoutPEImpl::stdScale(const OdRxObject* pLayout, double& scale) const
{
    layoutOf(pLayout)->stdScaleFactor(scale);
    return true;
}

bool OdDbBaseLayoutPEImpl::customPrintScale(const OdRxObject* pLayout, double& numerator, double& denominator) const
{
    layoutOf(pLayout)->customPrintScale(numerator, denominator);
    return true;
}

OdInt16 OdDbBaseLayoutPEImpl::plotType(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->plotType();
}

OdString OdDbBaseLayoutPEImpl::plotViewName(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->plotViewName();
}

bool OdDbBaseLayoutPEImpl::plotWindowArea(const OdRxObject* pLayout, double& xMin, double& yMin, double& xMax,
                                          double& yMax) const
{
    layoutOf(pLayout)->plotWindowArea(xMin, yMin, xMax, yMax);
    return true;
}

bool OdDbBaseLayoutPEImpl::plotOrigin(const OdRxObject* pLayout, double& x, double& y) const
{
    layoutOf(pLayout)->plotOrigin(x, y);
    return true;
}

bool OdDbBaseLayoutPEImpl::paperSizeAgain(const OdRxObject* pLayout, double& width, double& height) const
{
    // Forwards to paperSize, so the two operations cannot drift apart.
    return paperSize(pLayout, width, height);
}

OdInt16 OdDbBaseLayoutPEImpl::plotPaperUnits(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->plotPaperUnits();
}

OdDbStub* OdDbBaseLayoutPEImpl::blockTableRecordId(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->getBlockTableRecordId();
}

bool OdDbBaseLayoutPEImpl::paperSpaceLinetypeScaling(const OdRxObject* pLayout) const
{
    return layoutOf(pLayout)->paperLinetypeScaling();
}

bool OdDbBaseLayoutPEImpl::layoutExtents(const OdRxObject* pLayout, OdGePoint3d& minimum, OdGePoint3d& maximum) const
{
    const OdDbLayoutPtr pLayoutObject = layoutOf(pLayout);
    // The model layout's own stored extents are ignored, even when they are set.
    if (isModel(pLayoutObject)) {
        OdDbDatabase* pDb = pLayoutObject->database();
        minimum = pDb->modelExtentsMin();
        maximum = pDb->modelExtentsMax();
    } else {
        minimum = pLayoutObject->getExtentsMin();
        maximum = pLayoutObject->getExtentsMax();
    }
    // Equal coordinates count as valid, so a flat drawing from (0, 0, 0) to (1, 1, 0) answers
    // true. Extents from 1e20 down to -1e20 answer false, though both points have been filled by
    // then.
    return maximum.x >= minimum.x && maximum.y >= minimum.y && maximum.z >= minimum.z;
}
