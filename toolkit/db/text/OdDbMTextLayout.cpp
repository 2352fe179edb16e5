// The MText layout's entry: the cached layout is kept while the text style is unchanged;
// otherwise the Gi text style is prepared, the contents are taken (from the "TEXT" field
// when there is one), the layout runs and its measured sizes are stored.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbDatabasePE.h"
#include "db/fields/OdDbField.h"
#include "db/objects/OdDbMText.h"
#include "db/objects/OdDbMTextContextData.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/text/MTextLayout.h"
#include "db/text/MeasuringNodeClasses.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/vectorizer/OdGiExtCalc.h"
#include "runtime/OdError.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>
#include <limits>

namespace {

constexpr OdUInt32 kFieldTextWithMarkers = OdDbFieldImpl::kEvaluatedText | OdDbFieldImpl::kAddMarkers;

// Whether the text runs in columns of characters.
bool laysOutVertically(OdUInt8 direction, const OdGiTextStyleData& style)
{
    switch (direction) {
    case 1:
    case 2:
        return false;
    case 0:
    case 3:
    case 4:
        return true;
    default:
        return style.isFlagSet(OdGiTextStyleData::kStyleFlag0x04);
    }
}

// Sizes read from a file may be anything: a height that is not a positive finite number
// lays out as nothing, a width that is not a non-negative finite number as no wrapping.
bool usableHeight(double h)
{
    return std::isfinite(h) && h > kOdGeDefaultTol;
}

// The graphics context the layout measures with: one bound to the text's database.
OdSmartPtr<OdGiContext> measuringContext(OdDbDatabase* pDb)
{
    OdStaticRxObject<OdDbDatabasePE> databasePE;
    OdSmartPtr<OdGiContext> pContext = databasePE.createGiContext(pDb);
    if (pContext.isNull())
        throw OdError(eNotInitializedYet);
    return pContext;
}

// Lays the prepared text out by its direction and columns.
void runMTextLayout(OdDbDatabase* pDb, bool vertical, MTextLayoutData& work, MTextColumnSettings& columns,
    const OdGiTextStyleData& style, TextFragmentArray& cache)
{
    const OdSmartPtr<OdGiContext> pContext = measuringContext(pDb);
    const std::size_t limit = std::numeric_limits<OdInt32>::max();
    if (vertical) {
        layoutVerticalMText(*pContext, work, style, limit, cache);
        work.m_laidOutVertically = 1;
        return;
    }
    OdDbHostAppServices* pServices = pDb ? pDb->appServices() : nullptr;
    if (columns.m_columnType != 0)
        layoutMTextColumns(*pContext, work, columns, style, limit, cache, pServices);
    else
        layoutHorizontalMText(*pContext, work, style, limit, cache, pServices);
    work.m_laidOutVertically = 0;
}

// The Gi text style of the MText's style record, prepared for a layout in the direction.
bool prepareMTextStyle(const OdDbObjectId& styleId, OdUInt8 direction, double textHeight, OdGiTextStyleData& style)
{
    if (!styleId.isNull())
        OdDbTextStyleTableRecord::giTextStyle(styleId, style);
    const bool vertical = laysOutVertically(direction, style);
    style.setStyleFlag0x02(false);
    style.setVertical(false);
    style.setStyleFlag0x04(vertical);
    style.setTextSize(textHeight);
    return vertical;
}

// The contents of the "TEXT" field, when the MText has one.
void takeFieldContents(const OdDbObject* pMText, MTextLayoutData& work)
{
    if (!pMText || !pMText->hasFieldEntries())
        return;
    const OdDbObjectPtr pObject = pMText->findField(u"TEXT");
    if (pObject.isNull())
        return;
    const OdDbFieldPtr pField(pObject);
    OdString text;
    pField->fieldText(text, kFieldTextWithMarkers);
    work.m_contents = text;
    work.m_contentsFromField = 1;
}

}  // namespace

void OdDbMTextImpl::measureInContext(const OdDbMText* pMText, const OdDbMTextContextData* pData, MTextLayoutData& layout)
{
    OdGiTextStyleData style;
    const double height = pMText->textHeight();
    const bool vertical = prepareMTextStyle(pMText->textStyleId(), layout.m_drawingDirection, height, style);
    layout.m_location = pData->location();
    layout.m_attachment = pData->attachment();
    layout.m_xDirection = pData->direction();
    layout.m_actualHeight = pData->actualHeight();
    layout.m_actualWidth = pData->actualWidth();
    layout.m_textHeight = height;
    if (!std::isfinite(layout.m_definedWidth) || layout.m_definedWidth < 0.0)
        layout.m_definedWidth = 0.0;
    takeFieldContents(pMText, layout);
    if (!usableHeight(layout.m_textHeight))
        return;
    MTextColumnSettings columns = m_columns;
    if (pData->columnType() != 0) {
        columns = pData->columnSettings();
        if (columns.m_autoHeight)
            columns.m_manualHeights.clear();
        layout.m_definedWidth = columns.m_columnWidth;
    }
    TextFragmentArray scratch;
    runMTextLayout(m_pDatabase, vertical, layout, columns, style, scratch);
}

bool OdDbMTextImpl::refreshCache()
{
    OdDbDatabase* pDb = m_pDatabase;
    if (m_textStyleId.isNull() && pDb)
        m_textStyleId = pDb->firstTextStyleId();
    OdUInt32 counter = m_styleCounter;
    if (!m_textStyleId.isNull()) {
        try {
            const OdDbTextStyleTableRecordPtr pStyle(m_textStyleId.safeOpenObject(OdDb::kForRead));
            counter = pStyle->changeCounter();
        } catch (...) {
            m_fragmentCache.clear();
            throw;
        }
    }
    if (counter != m_styleCounter) {
        m_fragmentCache.clear();
        m_styleCounter = counter;
    }
    return !m_fragmentCache.isEmpty();
}

void OdDbMTextImpl::measure(OdGiCommonDraw* pDraw, const OdDbObject* pMText)
{
    if (refreshCache())
        return;
    if (pDraw) {
        layoutText(pDraw, pMText, false);
        return;
    }
    const MeasuringNodeClasses classes;
    OdStaticRxObject<OdGiExtCalc> calc;
    const OdSmartPtr<OdGiContext> pContext = measuringContext(m_pDatabase);
    calc.setContext(pContext.get());
    OdGiWorldDraw* pCalcDraw = &calc;
    layoutText(pCalcDraw, pMText, false);
}

void OdDbMTextImpl::layoutText(OdGiCommonDraw* pDraw, const OdDbObject* pMText, bool bDraw)
{
    if (!refreshCache()) {
        OdGiTextStyleData style;
        const bool vertical = prepareMTextStyle(m_textStyleId, m_layout.m_drawingDirection, m_layout.m_textHeight, style);

        MTextLayoutData work = m_layout;
        if (!std::isfinite(work.m_definedWidth) || work.m_definedWidth < 0.0)
            work.m_definedWidth = 0.0;
        takeFieldContents(pMText, work);

        TextFragmentArray cache;
        if (usableHeight(work.m_textHeight)) {
            MTextColumnSettings columns = m_columns;
            runMTextLayout(m_pDatabase, vertical, work, columns, style, cache);
            m_columns.m_columnWidths = columns.m_columnWidths;
            m_columns.m_columnHeights = columns.m_columnHeights;
            m_columns.m_lastColumnHeight = columns.m_lastColumnHeight;
        } else {
            work.m_actualHeight = work.m_actualWidth = 0.0;
            work.m_firstLineTop = work.m_lastLineDepth = 0.0;
            work.m_columnCount = 1;
        }
        m_layout.m_columnCount = work.m_columnCount;
        m_layout.m_actualHeight = work.m_actualHeight;
        m_layout.m_actualWidth = work.m_actualWidth;
        m_layout.m_firstLineTop = work.m_firstLineTop;
        m_layout.m_lastLineDepth = work.m_lastLineDepth;
        m_layout.m_laidOutVertically = work.m_laidOutVertically;
        if (work.m_contentsFromField)
            buildFieldBoxes(pDraw, cache);
        m_fragmentCache = cache;
    }
    if (!bDraw || !pDraw)
        return;
    // Only a world draw has the geometry the text is drawn with.
    OdGiWorldDraw* pWorldDraw = dynamic_cast<OdGiWorldDraw*>(pDraw);
    if (!pWorldDraw)
        return;
    OdGiContext* pContext = pDraw->giContext();
    drawBackground(pWorldDraw, pContext, m_background, m_layout, m_columns);
    drawFragments(pWorldDraw, pContext, m_layout, m_fragmentCache);
}
