// The presses of the arrow tool (selecting, cycling through stacked shapes, resizing by a handle)
// and of the zoom tool.
#include "view/KestraneView.h"

#include "document/Layer.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "view/tools/Sketcher.h"
#include "view/tools/ZoomSketcher.h"

#include <algorithm>

namespace {

bool KeyHeld(int key) { return CKestraneView::s_keyHeld(key); }

}  // namespace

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
    const BOOL skipText = doc->m_hideText != 0;

    if (pressed == nullptr) {
        LongPoint point;
        m_mapper.DeviceToDocPoint(&point, press);
        if (SelectAtPoint(point, add, nullptr)) return;
        // A press on empty space starts a new selection.
        if (!add && !m_selection.IsEmpty()) {
            PushUndo(IDS_ACTION_RESELECT);
            DeselectAll();
        }
        return;
    }

    if (handle != -1) {
        if (pressed->IsLocked()) return;
        BeginPendingUndo();
        if (pressed->TrackHandle(handle, press, GetShapeView(), &area)) {
            PushPendingUndo(IDS_ACTION_RESIZE);
            doc->SetModifiedFlag(TRUE);
        } else {
            DropPendingUndo();
        }
        return;
    }

    // A press on a selected shape that did not move it.
    if (add) {
        // Shift makes the pressed shape the most recently selected one.
        m_selection.RemoveAt(m_selection.Find(pressed));
        m_selection.AddTail(pressed);
    }
    // The search starts after the pressed shape, so that repeated clicks on one spot step
    // through every shape stacked there.
    CVxShape* hit = layer != nullptr ? layer->HitTest(press, m_mapper, skipText, pressed) : nullptr;
    if (hit != nullptr && hit != pressed) {
        SelectShape(hit, add);
        return;
    }
    if (add) DeselectShape(pressed);
}

void CKestraneView::OnZoomPress(const POINT& press) {
    if (KeyHeld(VK_CONTROL)) {
        RevertToArrowTool();
        return;
    }
    CKestraneDoc* doc = GetDocument();
    const bool out = KeyHeld(VK_MENU);
    if (out ? doc->m_zoomShift <= -3 : doc->m_zoomShift >= doc->m_maxZoomShift) {
        ::MessageBeep(0);
        return;
    }
    // The release ends the zoom; a cancelled press changes nothing.
    CPoint scroll;
    GetScrollOffset(scroll);
    CSize client;
    GetClientSize(client);
    LongPoint point;
    POINT pixel;
    if (!out) {
        CZoomSketcher zoom;
        if (!zoom.Track(this, &press, nullptr, CSketcher::TRACK_NOSCROLL | CSketcher::TRACK_NOSNAP)) return;
        PushUndo(0);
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
        PushUndo(0);
        m_mapper.DeviceToDocPoint(&point, press);
        doc->SetZoom(0.5, -1, scroll.x, scroll.y);
    }
    // The pressed point comes to the middle of the window.
    m_mapper.DocToDevicePoint(&pixel, point);
    ScrollTo(std::max<int>(pixel.x - client.cx / 2, 0), std::max<int>(pixel.y - client.cy / 2, 0));
}
