// The parts of a drawing view that only its own window messages reach: the open text's session,
// the cursor decorations, the selection mover, the arrow tool's drags, the rulers, the grid and
// the coordinate bar's group.
// No code outside the view asks for them; tests that check their state reach them here.
#pragma once

#include "view/KestraneView.h"

struct CViewParts {
    static CTextEditingSession& TextEditing(CKestraneView& view) { return *view.m_textEditing; }
    static CCursorDecorations& Decorations(CKestraneView& view) { return *view.m_decorations; }
    static CSelectionMover& Mover(CKestraneView& view) { return *view.m_mover; }
    static CMarqueeLoop& Marquee(CKestraneView& view) { return *view.m_marquee; }
    static CSelectionDrag& SelectionDrag(CKestraneView& view) { return *view.m_selectionDrag; }
    static CShapeListDrag& ShapeListDrag(CKestraneView& view) { return *view.m_shapeListDrag; }
    static CGrabberLoop& Grabber(CKestraneView& view) { return *view.m_grabber; }
    static CRulers& Rulers(CKestraneView& view) { return *view.m_rulers; }
    static CDrawingBackdrop& Backdrop(CKestraneView& view) { return *view.m_backdrop; }
    static CCoordBarCommands& CoordBar(CKestraneView& view) { return *view.m_coordBar; }
};
