// The MText layout's entry: the cached layout is kept while the text style is unchanged;
// otherwise the Gi text style is prepared, the contents are taken (from the "TEXT" field
// when there is one), the layout runs and its measured sizes are stored.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbDatabasePE.h"
#include "db/fields/OdDbField.h"
#include "db/objects/OdDbMText.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/text/MTextLayout.h"
#include "gi/context/OdGiContext.h"
#include "runtime/OdError.h"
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
    return std::isfinite(h) && h > kTextZero;
}

}  // namespace

void OdDbMTextImpl::layoutText(OdGiCommonDraw* /*pDraw*/, const OdDbObject* pMText, bool bDraw)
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
    if (m_fragmentCache.isEmpty()) {
        OdGiTextStyleData style;
        if (!m_textStyleId.isNull())
            OdDbTextStyleTableRecord::giTextStyle(m_textStyleId, style);
        const bool vertical = laysOutVertically(m_layout.m_drawingDirection, style);
        style.setStyleFlag0x02(false);
        style.setVertical(false);
        style.setStyleFlag0x04(vertical);
        style.setTextSize(m_layout.m_textHeight);

        MTextLayoutData work = m_layout;
        if (!std::isfinite(work.m_definedWidth) || work.m_definedWidth < 0.0)
            work.m_definedWidth = 0.0;
        if (pMText && pMText->hasFieldEntries()) {
            const OdDbObjectPtr pObject = pMText->findField(u"TEXT");
            if (!pObject.isNull()) {
                const OdDbFieldPtr pField(pObject);
                OdString text;
                pField->fieldText(text, kFieldTextWithMarkers);
                work.m_contents = text;
                work.m_contentsFromField = 1;
            }
        }

        TextFragmentArray cache;
        if (usableHeight(work.m_textHeight)) {
            if (vertical || m_columns.m_columnType != 0)
                throw OdError(eNotImplementedYet);
            OdStaticRxObject<OdDbDatabasePE> databasePE;
            const OdSmartPtr<OdGiContext> pContext = databasePE.createGiContext(pDb);
            if (pContext.isNull())
                throw OdError(eNotInitializedYet);
            OdDbHostAppServices* pServices = pDb ? pDb->appServices() : nullptr;
            layoutHorizontalMText(*pContext, work, style, std::numeric_limits<OdInt32>::max(), cache, pServices);
            work.m_laidOutVertically = 0;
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
        m_fragmentCache = cache;
    }
    if (bDraw)
        throw OdError(eNotImplementedYet);
}
