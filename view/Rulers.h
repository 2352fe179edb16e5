// CRulers: the rulers along the top and left edges of a drawing view, in client pixels, in the
// rulers' band of CKestraneDoc::kRulerBand pixels. Labelled ticks count away from the zero point in
// both directions, in whole resolution units (standard rulers) or in the document's units at the
// active layer's scale (scale rulers); a press in them moves the zero point. The rulers read and
// change the view's document; they do not own the view: the view owns them.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CEditingContext;
class IDrawingWindow;
class IScrollingWindow;
class IToolRunner;
class CSnapper;

class CRulers {
public:
    CRulers(IDrawingWindow& window, IScrollingWindow& scrolling, IToolRunner& tools, CEditingContext& edit,
            CSnapper& snapper)
        : m_window(window), m_scrolling(scrolling), m_tools(tools), m_edit(edit), m_snapper(snapper) {}

    // Paints both rulers and their corner; savedClip (null for none) is the clip region put back
    // after each ruler.
    void Draw(CDC* pDC, HRGN savedClip);
    // The tick layout at the current zoom: the pixels between labelled ticks (major), the label
    // step, the divisions of one interval and each tick's height.
    void GetTickLayout(int& major, int32_t& labelStep, int& divisions, int heights[10]) const;
    // A press in the ruler band (client pixels) moves the zero point; true when it was there.
    bool OnPress(const CPoint& point);

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CSnapper& m_snapper;
};
