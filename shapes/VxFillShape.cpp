/*
 * Turns the outline a shape draws into a region and uses that region for both painting and
 * hit-testing, so that what is painted and what is hit agree. GetFillRgn records DrawFillPath as a
 * path of the device context and converts it; DrawFill then paints the region with m_fill, and
 * HitFill asks it about a point. The same m_fill goes into the archive and, behind the common
 * head, into the file record.
 */
#include "shapes/VxFillShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"

#include <cstring>

IMPLEMENT_SERIAL(CVxFillShape, CVxShape, 1)

void CVxFillShape::Serialize(CArchive& ar) {
    CVxShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_fill;
    } else {
        ar >> m_fill;
    }
}

BOOL CVxFillShape::HasFill() const { return m_fill.kind != kKindNone; }
FillModel* CVxFillShape::GetFill() { return &m_fill; }
void CVxFillShape::SetFill(const FillModel& fill) { m_fill = fill; }
void CVxFillShape::SetFillOpacity(int32_t opacity) { m_fill.opacity = opacity; }

BOOL CVxFillShape::GetFillOpacity(int32_t& opacity) {
    opacity = m_fill.opacity;
    return TRUE;
}

BOOL CVxFillShape::GetFillRgn(CRgn& region, CDrawingContext& dc) {
    if (!dc.BeginPath()) return FALSE;
    dc.SetPlainPen(false);
    DrawFillPath(dc);
    // A conversion that reports success but leaves no region handle still counts as a failure.
    return dc.EndPathToRegion(&region) && region.m_hObject != nullptr;
}

void CVxFillShape::DrawFill(CDrawingContext& dc) {
    if (!HasFill()) return;
    CRgn region;
    if (!GetFillRgn(region, dc)) return;
    dc.SetFill(m_fill);
    dc.PaintFillRegion(&region);
}

void CVxFillShape::DrawFillPath(CDrawingContext& dc) {
    DrawOutline(dc);
}

BOOL CVxFillShape::HitFill(const POINT& pt, const CMapper& mapper) {
    if (!HasFill()) return FALSE;
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr)) return FALSE;
    // The context only reads the mapper.
    CDrawingContext context(&memory, const_cast<CMapper*>(&mapper));
    CRgn region;
    // PtInRegion leaves out the right and bottom edges: in a region from 5 to 35, x = 34 is a hit
    // and x = 35 is not.
    return GetFillRgn(region, context) && region.PtInRegion(pt) != FALSE;
}

int CVxFillShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    PutFilledRecordHead(context, form);
    return 0;
}

void CVxFillShape::PutFilledRecordHead(DrawingFileContext& context, RecordForm form) {
    PutRecordHead(context, form);
    PutFillRecord(context, m_fill, form, context.m_record + HeadLayout::Size(form));
}

void CVxFillShape::StartFilledRecord(DrawingFileContext& context, uint8_t* record, RecordForm form, uint16_t type) {
    {
        const RecordScope scope(context, record);
        PutFilledRecordHead(context, form);
    }
    // The type goes in last, so nothing that the head or the fill writes can replace it.
    PutRecordType(record, type);
}
