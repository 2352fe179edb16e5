// The presses of the dimension tools: the linear tools (kept across the clicks of a Chained or
// Baseline series), the square-to-an-edge and angular tools that start on a straight edge, the
// radius and diameter tool and the centre mark on a shape with a centre.
#include "view/DimensionCommands.h"

#include "annotation/VxCenterDim.h"
#include "annotation/VxLineDim.h"
#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/Edge.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "view/EditingContext.h"
#include "view/ToolPrompts.h"
#include "view/tools/DimSketcher.h"
#include "view/Snapper.h"

#include <memory>

// A press with a linear tool puts a new CLineDimSketcher in m_lineDimTool and tracks it through
// RunLineDimTool; the angular and radial tools use a local sketcher that ends with the press, and
// the centre mark needs none. If tracking finishes in a mode other than Single, the sketcher is
// kept and the next-dimension pick mode entered, and OnDimensionSeriesClick runs the same sketcher
// again. SetDimContinuation ends that state by dropping the sketcher and the pick mode together;
// it leaves any other pick mode alone and does nothing when the mode is unchanged.
void CDimensionCommands::SetDimContinuation(int32_t mode) {
    if (mode == m_dimContinuation) return;
    m_dimContinuation = mode;
    m_lineDimTool.reset();
    if (m_prompts.GetPickMode() == kPickModeNextDimension) m_prompts.EndPickMode();
}

// Needs m_lineDimTool to be set, which OnDimensionPress does just before each call.
void CDimensionCommands::RunLineDimTool(const POINT& press, const RECT& area) {
    const bool finished = m_tools.TrackTool(*m_lineDimTool, &press, &area, 0);
    if (finished && m_dimContinuation != CLineDimSketcher::kSingle) {
        // Returning from here leaves m_lineDimTool alive, which is what lets the next click go on
        // with the series.
        m_prompts.EnterPickMode(kPickModeNextDimension, IDS_PROMPT_NEXT_POINT, kSnapObjectsThenGrid);
        return;
    }
    // This tool starts each dimension on an edge, so it goes back to unsnapped picking with the
    // edge prompt. The check must come before RevertToArrowTool, which changes the current tool.
    if (m_tools.GetCurrentTool() == ID_TOOL_DIM_PERPENDICULAR) {
        m_snapper.SetSnapMode(kSnapNone);
        m_prompts.SetPrompt(IDS_PROMPT_LINE_EDGE);
    }
    m_lineDimTool.reset();
    // A finished single dimension leaves its tool current for another one; an unfinished one gives
    // way to the arrow.
    if (!finished) m_tools.RevertToArrowTool();
}

void CDimensionCommands::OnDimensionSeriesClick(const POINT& press) {
    // A pick mode with no kept sketcher has nothing to continue, so it is simply ended.
    if (m_lineDimTool == nullptr) {
        m_prompts.EndPickMode();
        return;
    }
    CLineDimSketcher& tool = *m_lineDimTool;
    if (m_tools.TrackToolInDrawing(tool, press) && m_dimContinuation != CLineDimSketcher::kSingle) {
        // The pick mode is entered anew after each dimension, so the series runs on until tracking
        // is given up or the mode is Single.
        m_prompts.EnterPickMode(kPickModeNextDimension, IDS_PROMPT_NEXT_POINT, kSnapObjectsThenGrid);
        return;
    }
    m_lineDimTool.reset();
    m_prompts.EndPickMode();
}

void CDimensionCommands::OnDimensionPress(const POINT& press, const RECT& area) {
    CKestraneDoc* doc = m_edit.GetDocument();
    CLayer* layer = doc->GetActiveLayer();
    const int32_t tool = m_tools.GetCurrentTool();
    const DimStandard* standard = &doc->GetDimensionSettings().m_dimStandard;
    const DimFormat* linear = &doc->GetDimensionSettings().m_dimFormats[0];
    // A missing active layer gives null just as a click on empty space does, so the cases below
    // need a single test for both.
    auto hit = [&] {
        return layer != nullptr
                   ? layer->HitTest(press, m_edit.GetMapper(), doc->GetDisplaySettings().m_hideText != 0, nullptr)
                   : nullptr;
    };
    switch (tool) {
    case ID_TOOL_DIM_HORZ:
    case ID_TOOL_DIM_VERT:
    case ID_TOOL_DIM_ALIGNED:
        // The kind is the distance from ID_TOOL_DIM_HORZ (horizontal gives 0), so renumbering
        // these three command ids would change which kind is drawn.
        m_lineDimTool.reset(new CLineDimSketcher(standard, linear, m_dimContinuation, tool - ID_TOOL_DIM_HORZ, nullptr,
                                                 IsKeyDown(VK_SHIFT), IsKeyDown(VK_MENU)));
        RunLineDimTool(press, area);
        return;
    case ID_TOOL_DIM_PERPENDICULAR:
    case ID_TOOL_DIM_ANGULAR: {
        CVxShape* shape = hit();
        // The edge belongs to this case and is freed on each way out, including when it is not
        // straight.
        std::unique_ptr<CEdge> edge(shape != nullptr ? shape->HitEdge(press, m_edit.GetMapper()) : nullptr);
        if (edge == nullptr || edge->GetKind() != CEdge::kStraight) {
            m_tools.ReportMistake(IDS_CLICK_EDGE);
            return;
        }
        m_tools.ResetMistakes();
        if (tool == ID_TOOL_DIM_PERPENDICULAR) {
            m_lineDimTool.reset(new CLineDimSketcher(standard, linear, m_dimContinuation, CVxLineDim::kRotated,
                                                     edge.get(), IsKeyDown(VK_SHIFT), IsKeyDown(VK_MENU)));
            RunLineDimTool(press, area);
            return;
        }
        CAngularDimSketcher angular(standard, &doc->GetDimensionSettings().m_dimFormats[2], *edge, IsKeyDown(VK_SHIFT),
                                    IsKeyDown(VK_MENU));
        m_tools.RunTool(angular, press, area, CSketcher::TRACK_NOSNAP);
        return;
    }
    case ID_TOOL_DIM_DIAMETER:
    case ID_TOOL_DIM_RADIUS: {
        CVxShape* shape = hit();
        if (shape == nullptr || !shape->HasCenter()) {
            m_tools.ReportMistake(IDS_CLICK_CIRCLE_ELLIPSE_OR_ARC);
            return;
        }
        m_tools.ResetMistakes();
        CRadialDimSketcher radial(standard, &doc->GetDimensionSettings().m_dimFormats[1], shape,
                                  tool == ID_TOOL_DIM_DIAMETER, IsKeyDown(VK_SHIFT), IsKeyDown(VK_MENU));
        // Snapping is turned on for placing the dimension, after the click that chose the shape.
        m_snapper.SetSnapMode(kSnapObjectsThenGrid);
        // A cancelled dimension gives way to the arrow tool, which keeps its own snapping; the
        // radial tool, still current after a dimension is placed, goes back to clicking shapes.
        if (m_tools.RunTool(radial, press, area)) m_snapper.SetSnapMode(kSnapNone);
        return;
    }
    case ID_TOOL_DIM_CENTRE: {
        CVxShape* shape = hit();
        if (shape == nullptr || !shape->HasCenter()) {
            m_tools.ReportMistake(IDS_CLICK_CIRCLE_OR_ARC);
            return;
        }
        // Opened after the shape test, so a click that misses does not start a step.
        CEditStep step(m_edit, IDS_ACTION_CREATION);
        m_tools.ResetMistakes();
        LongPoint centre;
        LongPoint radii;
        shape->GetCenter(centre);
        shape->GetRadii(radii);
        auto* mark = new CVxCenterDim(*standard, *linear, centre, radii.x, radii.y);
        // Equal radii look the same at any rotation; unequal ones, as of an ellipse, need the
        // shape's angle to line the mark up with its axes.
        if (radii.x != radii.y) mark->SetAngle(shape->GetAngle());
        // Layout and extent are brought up to date before the document receives the mark and it is
        // selected.
        mark->UpdateLayout(m_edit.GetMapper());
        mark->UpdateExtent();
        doc->AddShape(mark, nullptr);
        m_edit.SelectShape(mark, false);
        step.Commit();
        return;
    }
    default:
        return;
    }
}
