// CZoomCommands: the View menu's zoom steps (zoom in on a pointed area, zoom out, the previous
// zoom, home view, 1:1), Show Cursor Position, the area read-outs of the selection, and the zoom
// and palettes buttons of the view's bottom strip. It does not own its view: the view owns its
// groups.
#pragma once

#include <afxwin.h>

class CEditingContext;
class IDrawingWindow;
class IScrollingWindow;
class IToolRunner;
class CToolPrompts;

class CZoomCommands : public CCmdTarget {
public:
    CZoomCommands(IDrawingWindow& window, IScrollingWindow& scrolling, IToolRunner& tools, CEditingContext& edit,
                  CToolPrompts& prompts)
        : m_window(window), m_scrolling(scrolling), m_tools(tools), m_edit(edit), m_prompts(prompts) {}

    afx_msg void OnZoomIn4();
    afx_msg void OnZoomIn2();
    afx_msg void OnZoomOut2();
    afx_msg void OnZoomOut4();
    afx_msg void OnRestorePrevZoom();
    afx_msg void OnHomeView();
    afx_msg void OnZoomOneToOne();
    afx_msg void OnShowCursorPosition();
    afx_msg void OnShowArea();
    afx_msg void OnHideArea();
    afx_msg void OnUpdateZoomIn4(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn2(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut2(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut4(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowCursorPosition(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowArea(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHideArea(CCmdUI* pCmdUI);
    // Lets the user point at the area a zoom-in step shows, then zooms so that it fills the view.
    void ZoomInAtCursor(double factor, int step);
    // The zoom button's menu: one item per zoom shift from -3 to the largest, checked at the
    // current power of two; item id = current shift - shift + 100.
    void BuildZoomMenu(CMenu& menu);
    afx_msg void OnZoomButton();
    // The palettes menu beside the position box (the view's right click there comes here).
    afx_msg void OnPaletteButton();

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CToolPrompts& m_prompts;

    DECLARE_MESSAGE_MAP()
};
