// The presses of the arrow tool (selecting, dragging, the selection rectangle, cycling through
// stacked shapes, resizing by a handle, opening a text) and of the zoom tool.
#include "view/KestraneView.h"
#include "view/ClipboardCommands.h"
#include "view/MarqueeLoop.h"
#include "view/SelectionDrag.h"
#include "view/ShapeListDrag.h"
#include "view/SelectionMover.h"
#include "view/CursorDecorations.h"
#include "view/EditStep.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxText.h"
#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "view/tools/Sketcher.h"
#include "view/tools/ZoomSketcher.h"
#include "view/TextEditingSession.h"

#include <algorithm>
#include <optional>

void CKestraneView::DropShapeList(HGLOBAL block, const POINT& screen) { m_shapeListDrag->Drop(block, screen); }

void CKestraneView::OnArrowPress(UINT nFlags, const POINT& press, const CRect& area) {
    const bool add = (nFlags & MK_SHIFT) != 0;
    // The most recently selected shape first; a handle wins over its shape's body.
    CVxShape* pressed = nullptr;
    int handle = -1;
    for (POSITION pos = m_selection.GetTailPosition(); pos != nullptr && pressed == nullptr;) {
        CVxShape* shape = m_selection.GetPrev(pos);
        handle = shape->HitHandle(press, m_mapper);
        if (handle != -1 || shape->HitTest(press, m_mapper)) pressed = shape;
    }
    CKestraneDoc* doc = GetDocument();
    CLayer* layer = doc->GetActiveLayer();
    const BOOL skipText = doc->GetDisplaySettings().m_hideText != 0;

    if (pressed == nullptr) {
        LongPoint point;
        m_mapper.DeviceToDocPoint(&point, press);
        if (!SelectAtPoint(point, add, nullptr)) {
            m_marquee->Track(press, IsKeyDown(VK_MENU), true);
            return;
        }
        // A shape and the area read-out attached to it: with Shift only the pressed one moves.
        bool alternate = false;
        if (m_selection.GetCount() == 2) {
            CVxShape* first = m_selection.GetHead();
            CVxShape* second = m_selection.GetTail();
            auto attached = [](CVxShape* area, CVxShape* owner) {
                const auto* readOut = dynamic_cast<CVxArea*>(area);
                return readOut != nullptr && readOut->GetOwner() == owner;
            };
            if (attached(first, second) || attached(second, first)) alternate = IsKeyDown(VK_SHIFT);
        }
        DragPressedSelection(press, alternate, nullptr);
        return;
    }

    if (handle != -1) {
        if (pressed->IsLocked()) return;
        // The end of a dimension tied to a shape follows that shape.
        CVxShape* linked = nullptr;
        if (pressed->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && FindLinkVertex(pressed, handle, linked)) return;
        if (IsKeyDown(VK_MENU) && !IsKeyDown(VK_SHIFT)) {
            // Alt moves the whole selection instead of resizing.
            DragPressedSelection(press, false, nullptr);
            return;
        }
        CEditStep resize(m_editing, IDS_ACTION_RESIZE, CEditStep::Keep::kPending);
        // The crosshair shows while a handle is dragged.
        m_decorations->SetDraggingHandle(true);
        const bool resized = pressed->TrackHandle(handle, press, GetShapeView(), &area) != FALSE;
        m_decorations->SetDraggingHandle(false);
        if (!resized) {
            resize.GiveUp(false);
            return;
        }
        if (m_mover->UpdateLinksOf(pressed)) {
            resize.Commit();
        } else {
            resize.GiveUp();
            ShowMessage(IDS_TIED_TO_LOCKED);
        }
        return;
    }

    // A press on a selected shape.
    const bool shift = IsKeyDown(VK_SHIFT);
    if (shift) {
        // Shift makes the pressed shape the most recently selected one, the one a Shift drag moves.
        m_selection.RemoveAt(m_selection.Find(pressed));
        m_selection.AddTail(pressed);
    }
    if (!pressed->IsLocked() && DragPressedSelection(press, shift, shift ? pressed : nullptr)) return;

    if (add) {
        // Shift adds an unselected shape lying over the pressed one, else takes the pressed one
        // out. Without Shift the top-most shape is not preferred: repeated clicks must reach the
        // shapes below it.
        CVxShape* hit = layer != nullptr ? layer->HitTest(press, m_mapper, skipText, nullptr) : nullptr;
        if (hit != nullptr && hit != pressed)
            SelectShape(hit, true);
        else
            DeselectShape(pressed);
        return;
    }
    // The search starts after the pressed shape, so that repeated clicks on one spot step
    // through every shape stacked there.
    CVxShape* hit = layer != nullptr ? layer->HitTest(press, m_mapper, skipText, pressed) : nullptr;
    if (hit != nullptr && hit != pressed) {
        SelectShape(hit, false);
        return;
    }
    if (!pressed->IsLocked() && dynamic_cast<CVxText*>(pressed) != nullptr) {
        SwitchToolFromKey(ID_TOOL_TEXT);
        DeselectAll();
        SelectShape(pressed, true);
        m_textEditing->Begin(pressed);
        m_textEditing->GetEditor().SelectAt(press);
    }
}

bool CKestraneView::DragPressedSelection(const POINT& press, bool alternate, CVxShape* only) {
    CEditStep move(m_editing, IDS_ACTION_MOVE, CEditStep::Keep::kPending);
    bool moved = false;
    if (IsKeyDown(VK_CONTROL)) {
        moved = m_shapeListDrag->DragOut(press.x, press.y, alternate);
    } else if (const std::optional<LongPoint> move = m_selectionDrag->Drag(press.x, press.y, alternate)) {
        // A Duplicate still learning its offset takes the move in.
        m_clipboard->LearnMove(*move);
        moved = true;
    }
    if (!moved) {
        move.GiveUp(false);
        return false;
    }
    if (only != nullptr ? m_mover->UpdateLinksOf(only) : m_mover->UpdateSelectionLinks(true)) {
        move.Commit();
    } else {
        move.GiveUp();
        ShowMessage(IDS_TIED_TO_LOCKED);
    }
    return true;
}

void CKestraneView::OnZoomPress(const POINT& press) {
    if (IsKeyDown(VK_CONTROL)) {
        RevertToArrowTool();
        return;
    }
    CKestraneDoc* doc = GetDocument();
    const bool out = IsKeyDown(VK_MENU);
    if (out ? doc->GetZoomState().m_zoomShift <= ZoomState::kMinZoomShift
            : doc->GetZoomState().m_zoomShift >= doc->GetZoomState().m_maxZoomShift) {
        ::MessageBeep(0);
        return;
    }
    // The release ends the zoom; a cancelled press changes nothing. A zoom is no edit of the
    // drawing: it records no step and keeps the steps to redo.
    CPoint scroll;
    GetScrollOffset(scroll);
    CSize client;
    GetClientSize(client);
    LongPoint point;
    POINT pixel;
    if (!out) {
        CZoomSketcher zoom;
        if (!zoom.Track(this, &press, nullptr, CSketcher::TRACK_NOSCROLL | CSketcher::TRACK_NOSNAP)) return;
        if (zoom.m_bDragged != 0) {
            // The result's top-left corner comes to the window's top-left.
            m_mapper.DeviceToDocPoint(&point, POINT{zoom.m_rcResult.left, zoom.m_rcResult.top});
            doc->SetZoom(zoom.m_dFactor, zoom.m_nZoomSteps, scroll.x, scroll.y);
            m_mapper.DocToDevicePoint(&pixel, point);
            ScrollTo(std::max<int>(pixel.x, 0), std::max<int>(pixel.y, 0));
            return;
        }
        m_mapper.DeviceToDocPoint(&point, press);
        doc->SetZoom(2.0, 1, scroll.x, scroll.y);
    } else {
        CSketcher click;
        if (!click.Track(this, &press, nullptr, 0)) return;
        m_mapper.DeviceToDocPoint(&point, press);
        doc->SetZoom(0.5, -1, scroll.x, scroll.y);
    }
    // The pressed point comes to the middle of the window.
    m_mapper.DocToDevicePoint(&pixel, point);
    ScrollTo(std::max<int>(pixel.x - client.cx / 2, 0), std::max<int>(pixel.y - client.cy / 2, 0));
}
