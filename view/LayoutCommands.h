// CLayoutCommands: the Layout menu of one drawing view (scale and units, rulers, snapping to
// objects, grid lines and page breaks, drawing size, position), Preference > Hide Fills and Tool
// Options, and the Set Grid and Set Angle Snap items. The display flags belong to the drawing and
// are saved with it; every change is told to every view of the drawing. The group keeps the tool
// options the regular polygon and star tools are built with. It does not own its view: the view
// owns its groups.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CEditingContext;
class IDrawingWindow;
class IToolRunner;
class CClipboardCommands;
class CSnapper;

class CLayoutCommands : public CCmdTarget {
public:
    CLayoutCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit, CSnapper& snapper,
                    CClipboardCommands& clipboard)
        : m_window(window), m_tools(tools), m_edit(edit), m_snapper(snapper), m_clipboard(clipboard) {}

    afx_msg void OnSetScaleUnits();
    afx_msg void OnShowRulers();
    afx_msg void OnScaleRulers();
    afx_msg void OnStandardRulers();
    afx_msg void OnSnapToObject();
    afx_msg void OnHideGridLines();
    afx_msg void OnHidePageBreaks();
    afx_msg void OnDrawingSize();
    afx_msg void OnPosition();
    afx_msg void OnHideFills();
    // The current tool's options: the regular polygon's sides, the star's points, the parallel-line
    // settings of the selected parallel shapes (of new ones with none selected), or for the
    // attribute tool the Edit menu's Attributes Options.
    afx_msg void OnToolOptions();
    afx_msg void OnSetGrid(UINT nID);
    afx_msg void OnSetAngleSnap(UINT nID);
    afx_msg void OnUpdateShowRulers(CCmdUI* pCmdUI);
    afx_msg void OnUpdateScaleRulers(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStandardRulers(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSnapToObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHideGridLines(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHidePageBreaks(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePosition(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHideFills(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolOptions(CCmdUI* pCmdUI);
    afx_msg void OnUpdateGridStep(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAngleSnap(CCmdUI* pCmdUI);

    // The regular polygon's sides, the star's points and its thickness in percent.
    int32_t GetPolygonSides() const { return m_polygonSides; }
    int32_t GetStarPoints() const { return m_starPoints; }
    int32_t GetStarRatio() const { return m_starRatio; }

private:
    IDrawingWindow& m_window;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CSnapper& m_snapper;
    CClipboardCommands& m_clipboard;
    int32_t m_polygonSides = 6;
    int32_t m_starPoints = 5;
    int32_t m_starRatio = 50;

    DECLARE_MESSAGE_MAP()
};
