// CViewShapeSite: the drawing view as its shapes see it. What a handle drag, a link update or
// an area read-out asks of the view goes through the site to the view's own members; points
// called "device" are the view's client pixels plus its scroll offset. The site does not own the
// view: the view owns its site.
#pragma once

#include "shapes/ShapeView.h"

class CEditingContext;
class IDrawingWindow;
class IScrollingWindow;
class CMeasureFields;
class CSnapper;
class CCursorDecorations;

class CViewShapeSite : public CShapeView {
public:
    CViewShapeSite(IDrawingWindow& window, IScrollingWindow& scrolling, CEditingContext& edit, CSnapper& snapper,
                   CCursorDecorations& decorations, CMeasureFields& measureFields)
        : m_window(window), m_scrolling(scrolling), m_edit(edit), m_snapper(snapper), m_decorations(decorations),
          m_measureFields(measureFields) {}
    CWnd* GetViewWindow() override;
    void PrepareDC(CDC* pDC) override;
    const CMapper& GetMapper() const override;
    CShapeDocument* GetShapeDocument() const override;
    void GetScrollOffset(CPoint& out) const override;
    void GetClientOrigin(CPoint& out) const override;
    void GetClientSize(CSize& out) const override;
    void AutoScroll(const CPoint& point) override;
    void SetPrompt(UINT id) override;
    void SetMeasureField(int field, int kind, int32_t value) override;
    void ClearMeasureFields() override;
    void ShowMessage(UINT id) override;
    void ShowCursorPosition(const LongPoint& point) override;
    void ShowCrosshair(bool show) override;
    void ShowImageCursor(bool show) override;
    void ShowDragImage(bool show) override;
    bool ClampToDrawing(LongPoint& point) const override;
    bool IsInsideDrawing(const LongPoint& point) const override;
    void SnapPoint(LongPoint& point, int flag) override;
    int32_t RoundToGridRatio(int32_t length, const ScaleRatio& ratio) const override;
    void InvalidateShape(CVxShape* shape, bool wide) override;
    void SelectShape(CVxShape* shape, bool clearFirst, bool redraw) override;
    void DeselectShape(CVxShape* shape, bool redraw) override;
    const CLinkVertexList& GetActiveLinkVertices() const override;
    void SwapVertexLinks(const CVxShape* shape, int i, int j) override;
    void CommitReplacedShapes() override;
    bool FindLinkVertex(CVxShape* shape, int key, CVxShape*& linked) override;
    bool ActiveLayerContains(const CVxShape* shape) const override;

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    CEditingContext& m_edit;
    CSnapper& m_snapper;
    CCursorDecorations& m_decorations;
    CMeasureFields& m_measureFields;
};
