// A filled shape that is nothing but a closed outline through its vertices, for exercising the
// filled base class: it draws its outline as a closed polyline, measures the polygon's area and
// writes a sibling record of type 9 (the common head and the fill, then its trailer).
#pragma once

#include "shapes/VxFillShape.h"

#include <vector>

class CTestFillShape : public CVxFillShape {
    DECLARE_SERIAL(CTestFillShape)

public:
    CTestFillShape() { ++Live(); }
    explicit CTestFillShape(std::vector<LongPoint> points, const FillModel& fill = FillModel());
    ~CTestFillShape() override { --Live(); }

    void Serialize(CArchive& ar) override;
    BOOL IsClosed() const override { return TRUE; }
    int GetVertexCount() const override { return static_cast<int>(m_points.size()); }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL CanShowArea() const override { return TRUE; }
    long double GetArea(const ScaleRatio& ratio) const override;
    // A sibling record of the head and fill; the native form as the base writes it.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    // Shapes of this class alive now.
    static int& Live();

    std::vector<LongPoint> m_points;
};
