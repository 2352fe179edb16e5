// CDimensionCommands: the dimension palette's commands of one drawing view (the end marks of
// dimensions, the continuation of a series and the dimension format, with the palette's
// displays of them) and the presses of the dimension tools. A linear dimension in a Chained or
// Baseline series keeps its tool between clicks (a pick mode asks for the next one); the tool
// goes when the series ends, the continuation mode changes or the view goes. The group does not
// own its view: the view owns its groups.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <memory>

class CEditingContext;
class IDrawingWindow;
class IToolRunner;
class CSnapper;
class CToolPrompts;
class CLineDimSketcher;

class CDimensionCommands : public CCmdTarget {
public:
    CDimensionCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit,
                       CToolPrompts& prompts, CSnapper& snapper);
    ~CDimensionCommands() override;

    // The end-mark menu for dimensions; item k is mark k / 3 on the first end (k % 3 == 0), both
    // or the second: of every selected unlocked dimension, else of new dimensions.
    afx_msg void OnDimEndMarks();
    void ApplyDimEndMarkItem(int item);
    // The continuation list's choice (the control that sent the command): 0 Single, 1 Chained,
    // 2 Baseline.
    afx_msg void OnDimContinuation();
    // The format of the selected dimensions (those of the first one's type take its changed
    // parts), or with nothing selected of new dimensions of the current tool's kind; a selection
    // without a dimension beeps.
    afx_msg void OnDimFormat();
    // The document's two end marks for new dimensions, whatever is selected.
    afx_msg void OnUpdateDimEndMarks(CCmdUI* pCmdUI);
    // The list shows the view's continuation unless it is dropped down.
    afx_msg void OnUpdateDimContinuation(CCmdUI* pCmdUI);

    // The press of the dimension tools (view pixels).
    void OnDimensionPress(const POINT& press, const RECT& area);
    // The next click of a series.
    void OnDimensionSeriesClick(const POINT& press);
    // 0 Single, 1 Chained, 2 Baseline; a change ends a series in progress.
    void SetDimContinuation(int32_t mode);
    int32_t GetDimContinuation() const { return m_dimContinuation; }
    CLineDimSketcher* GetKeptDimTool() const { return m_lineDimTool.get(); }

private:
    // Runs the kept linear tool once from a press; keeps it for the next click of a series.
    void RunLineDimTool(const POINT& press, const RECT& area);

    IDrawingWindow& m_window;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CToolPrompts& m_prompts;
    CSnapper& m_snapper;
    // The kept linear dimension tool of a series, and the continuation mode.
    std::unique_ptr<CLineDimSketcher> m_lineDimTool;
    int32_t m_dimContinuation = 0;

    DECLARE_MESSAGE_MAP()
};
