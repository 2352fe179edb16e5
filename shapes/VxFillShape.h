// CVxFillShape: the base of every shape that can be filled (rectangles, polygons and curves,
// arcs, circles, composite paths, bitmaps, texts and dimension texts). It adds one fill to
// CVxShape and implements the fill's operations once for all of them: painting and hit-testing
// the region inside the outline, binding and saving the fill's colour and pattern, its place in
// the archive and in the sibling-format record. Subclasses give the outline through DrawFillPath
// (by default their DrawOutline).
//
// The fill owns its bitmap when it is of kind 3 (released with the shape). Archive form: the
// CVxShape form, then the fill's.
#pragma once

#include "shapes/VxShape.h"

class CVxFillShape : public CVxShape {
    DECLARE_SERIAL(CVxFillShape)

public:
    CVxFillShape() = default;
    ~CVxFillShape() override = default;

    void Serialize(CArchive& ar) override;

    BOOL HasFill() const override;
    FillModel* GetFill() override;
    void SetFill(const FillModel& fill) override;
    // The region inside the outline that DrawFillPath draws, made through the context's path.
    BOOL GetFillRgn(CRgn& region, CDrawingContext& dc) override;
    void SetFillOpacity(int32_t opacity) override;
    BOOL GetFillOpacity(int32_t& opacity) override;
    // Paints the fill region with the fill; nothing without a fill.
    void DrawFill(CDrawingContext& dc) override;
    void DrawFillPath(CDrawingContext& dc) override;
    // Whether the device point lies inside the fill region (made on a screen-compatible memory
    // device context through the mapper); false without a fill.
    BOOL HitFill(const POINT& pt, const CMapper& mapper) override;

    // The fill.
    FillModel* PatternFill(int index) override { return index == 0 ? &m_fill : nullptr; }
    // The base head, then the fill's file record after it (native order); no record of its own
    // (answers 0).
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

protected:
    // The common head and the fill record in the given form (what WriteRecord does).
    void PutFilledRecordHead(DrawingFileContext& context, RecordForm form);
    // Starts a record of the given form and type code in record: the head and the fill filled,
    // with the context's record buffer on record for that time.
    void StartFilledRecord(DrawingFileContext& context, uint8_t* record, RecordForm form, uint16_t type);

    FillModel m_fill;
};
