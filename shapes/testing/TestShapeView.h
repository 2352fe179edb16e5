// A drawing view for the tests of shapes: a hidden window of its own (capture and posted
// messages work on it), a factor mapper of 1 pixel per drawing unit at the origin unless the test
// gives another, a drawing of 1000 x 1000 units, no snapping, and a record of what the shapes
// asked of it (prompts, measurement fields, invalidated and selected shapes, show and hide
// counts). The active layer is a list of shapes and a link list owned by the double.
#pragma once

#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeView.h"
#include "shapes/VxShape.h"

#include <afxwin.h>

#include <functional>
#include <vector>

class CTestShapeView : public CShapeView {
public:
    CTestShapeView();
    ~CTestShapeView();

    CWnd* GetViewWindow() override { return &m_window; }
    void PrepareDC(CDC* pDC) override;
    const CMapper& GetMapper() const override { return *m_mapper; }
    CShapeDocument* GetShapeDocument() const override { return m_document; }
    void GetScrollOffset(CPoint& out) const override { out = m_scroll; }
    void GetClientOrigin(CPoint& out) const override { out = CPoint(0, 0); }
    void GetClientSize(CSize& out) const override { out = m_clientSize; }
    void AutoScroll(const CPoint& point) override;
    void SetPrompt(UINT id) override { prompts.push_back(id); }
    void SetMeasureField(int field, int kind, int32_t value) override;
    void ClearMeasureFields() override { ++measureClears; }
    void ShowMessage(UINT id) override { messages.push_back(id); }
    void ShowCursorPosition(const LongPoint& point) override { cursorPositions.push_back(point); }
    void ShowCrosshair(bool show) override { crosshair += show ? 1 : -1; }
    void ShowImageCursor(bool show) override { imageCursor += show ? 1 : -1; }
    void ShowDragImage(bool show) override { dragImage += show ? 1 : -1; }
    bool ClampToDrawing(LongPoint& point) const override;
    bool IsInsideDrawing(const LongPoint& point) const override;
    void SnapPoint(LongPoint& point, int flag) override;
    // Half a step and more rounds away from zero.
    int32_t RoundToGridRatio(int32_t length, const ScaleRatio& ratio) const override;
    void InvalidateShape(CVxShape* shape, bool wide) override;
    void SelectShape(CVxShape* shape, bool clearFirst, bool redraw) override;
    void DeselectShape(CVxShape* shape, bool redraw) override;
    const CLinkVertexList& GetActiveLinkVertices() const override { return links; }
    void SwapVertexLinks(const CVxShape* shape, int i, int j) override { links.SwapVertexIndexes(shape, i, j); }
    void CommitReplacedShapes() override { CVxShape::CommitReplacedShapes(links); }
    bool FindLinkVertex(CVxShape* shape, int key, CVxShape*& linked) override;
    bool ActiveLayerContains(const CVxShape* shape) const override;

    // The number of times the shape was invalidated.
    int InvalidationsOf(const CVxShape* shape) const;
    void SetMapper(CMapper* mapper) { m_mapper = mapper; }

    struct MeasureField {
        int field;
        int kind;
        int32_t value;
    };

    CShapeDocument* m_document = nullptr;
    CPoint m_scroll{0, 0};
    CSize m_clientSize{200, 200};
    // Drawing size in 16.16 units.
    LongPoint m_drawingSize{1000 << 16, 1000 << 16};
    // Every snap moves the point to the nearest multiple of this step (0: no snapping).
    int32_t m_snapStep = 0;

    std::vector<UINT> prompts;
    std::vector<MeasureField> measureFields;
    int measureClears = 0;
    std::vector<UINT> messages;
    std::vector<LongPoint> cursorPositions;
    int crosshair = 0;
    int imageCursor = 0;
    int dragImage = 0;
    int autoScrolls = 0;
    // The device point of the last auto-scroll request.
    CPoint lastAutoScroll{0, 0};
    // Called at every auto-scroll request, after it was counted.
    std::function<void()> onAutoScroll;
    std::vector<const CVxShape*> invalidated;
    std::vector<CVxShape*> selection;
    std::vector<const CVxShape*> layerShapes;
    CLinkVertexList links;

private:
    CWnd m_window;
    CFactorMapper m_ownMapper;
    CMapper* m_mapper;
};
