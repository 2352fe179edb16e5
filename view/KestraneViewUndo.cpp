// Undo and redo by whole-document snapshots. A snapshot is what one storing archive writes for
// the document's archive form and then the selection list, so that the selection is kept as
// references to the shapes just written and comes back as the shapes read back. There is no
// inverse per operation: every step reads the whole document back. The rulers, the zoom and
// Hide Fills are the user's way of looking at the drawing, not part of it: a restore keeps them.
// After the selection come the frames that rectangles and ellipses read from a file remember
// (the archive form has no place for them), so that an undone drawing saves as it would have.
#include "view/KestraneView.h"
#include "view/CoordBarCommands.h"

#include "resources/resource.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxRectangle.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// "Reselect" stands alone; any other action is named after the prefix.
CString StepText(UINT prefixId, int32_t actionId) {
    if (actionId == IDS_ACTION_RESELECT) return LoadText(IDS_ACTION_RESELECT);
    return LoadText(prefixId) + LoadText(static_cast<UINT>(actionId));
}

// The number of values a shape's stored frame holds while it is still in force (two for an
// ellipse's centre and radii, four for a rounded rectangle's corners), else 0.
int StoredFrameOf(const CVxRectangle& shape, LongPoint stored[4]) {
    for (int count : {2, 4})
        if (shape.GetStoredFrame(stored, count)) return count;
    return 0;
}

// Every shape of the list that remembers a stored frame still in force, inside groups too.
void CollectStoredFrames(const CTypedPtrList<CObList, CVxShape*>& shapes, std::vector<const CVxRectangle*>& out) {
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = shapes.GetNext(pos);
        if (const auto* group = dynamic_cast<const CVxGroupShape*>(shape)) {
            CollectStoredFrames(group->GetMembers(), out);
        } else if (const auto* rectangle = dynamic_cast<const CVxRectangle*>(shape)) {
            LongPoint stored[4];
            if (StoredFrameOf(*rectangle, stored) != 0) out.push_back(rectangle);
        }
    }
}

// Each shape is a reference to one written before in the same archive.
void StoreStoredFrames(CArchive& ar, const CKestraneDoc& drawing) {
    std::vector<const CVxRectangle*> shapes;
    for (int i = 0; i < drawing.GetLayerCount(); ++i) CollectStoredFrames(drawing.GetLayer(i)->m_shapes, shapes);
    ar.WriteCount(shapes.size());
    for (const CVxRectangle* shape : shapes) {
        LongPoint stored[4];
        const int count = StoredFrameOf(*shape, stored);
        ar.WriteObject(shape);
        ar << static_cast<int32_t>(count);
        for (int i = 0; i < count; ++i) ar << stored[i].x << stored[i].y;
    }
}

void LoadStoredFrames(CArchive& ar) {
    const DWORD_PTR shapes = ar.ReadCount();
    for (DWORD_PTR n = 0; n < shapes; ++n) {
        const size_t mark = ar.GetLoadMark();
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CVxRectangle));
        if (object == nullptr || ar.IsLoadedSince(mark, object)) {
            delete object;
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        int32_t count = 0;
        ar >> count;
        if (count < 1 || count > 4) AfxThrowArchiveException(CArchiveException::badIndex);
        LongPoint stored[4];
        for (int i = 0; i < count; ++i) ar >> stored[i].x >> stored[i].y;
        static_cast<CVxRectangle*>(object)->RememberStoredFrame(stored, count);
    }
}

}  // namespace

int CKestraneView::PushUndo(int actionId, CMemFile* snapshot) {
    std::unique_ptr<CMemFile> owned(snapshot);
    if (actionId != 0 && owned == nullptr) {
        // Saved before anything is dropped: a snapshot that fails to save leaves the history as
        // it was, and its file goes with owned.
        owned = m_undo.NewSnapshotFile();
        SaveSnapshot(owned.get());
    }
    if (actionId == 0) {
        owned.reset();
    } else {
        // A recorded step changes the shapes: the coordinate bar reads them again.
        m_coordBar->ForgetShape();
    }
    return m_undo.Push(actionId, std::move(owned));
}

void CKestraneView::BeginPendingUndo() {
    if (m_undo.GetPending() != nullptr) return;
    GetDocument()->UpdateAllViews(nullptr, CKestraneDoc::kHintBeforeRestore);
    auto file = m_undo.NewSnapshotFile();
    SaveSnapshot(file.get());
    m_undo.SetPending(std::move(file));
}

void CKestraneView::PushPendingUndo(int actionId) { PushUndo(actionId, m_undo.TakePending().release()); }

void CKestraneView::SaveSnapshot(CMemFile* file) {
    CArchive ar(file, CArchive::store, 4096);
    GetDocument()->Serialize(ar);
    m_selection.Serialize(ar);
    StoreStoredFrames(ar, *GetDocument());
    ar.Close();
    m_undo.NoteSnapshotLength(file->GetLength());
}

void CKestraneView::RestoreSnapshot(CMemFile* file) {
    CKestraneDoc* drawing = GetDocument();
    const uint8_t showRulers = drawing->m_showRulers;
    const int32_t zoomShift = drawing->m_zoomShift;
    const double zoomFactor = drawing->m_zoomFactor;
    const uint8_t hideFills = drawing->m_hideFills;

    file->SeekToBegin();
    {
        CArchive ar(file, CArchive::load, 4096);
        // The archive's large blocks (its buffer, its object list sized for about as many shapes
        // as the drawing holds now) are taken before the shapes go: taken after, they would make
        // the heap merge the many small blocks the shapes just freed instead of handing those
        // back to the shapes read next.
        size_t objects = static_cast<size_t>(drawing->GetLayerCount()) + 64;
        for (int i = 0; i < drawing->GetLayerCount(); ++i) {
            objects += static_cast<size_t>(drawing->GetLayer(i)->m_shapes.GetCount());
        }
        ar.SetLoadParams(static_cast<UINT>(std::min<size_t>(objects, UINT_MAX)));
        m_selection.RemoveAll();
        m_coordBar->ForgetShape();  // goes with the shapes
        // The shapes go one by one as those read back take their place (see CShapeReuse): a
        // step's drawing is mostly the same shapes in the same order.
        std::vector<CVxShape*> shapes;
        shapes.reserve(objects);
        for (int i = 0; i < drawing->GetLayerCount(); ++i) drawing->GetLayer(i)->TakeAll(shapes);
        const CShapeReuse reuse(std::move(shapes));
        drawing->DeleteContents();
        drawing->Serialize(ar);
        m_selection.Serialize(ar);
        LoadStoredFrames(ar);
        ar.Close();
    }
    drawing->UpdateAllViews(nullptr, CKestraneDoc::kHintRestored);

    drawing->m_showRulers = showRulers;
    drawing->m_zoomShift = zoomShift;
    drawing->m_zoomFactor = zoomFactor;
    drawing->m_hideFills = hideFills;
}

void CKestraneView::Undo() {
    if (!m_undo.CanUndo()) return;
    if (m_undo.NeedsPresent()) {
        auto present = m_undo.NewSnapshotFile();
        SaveSnapshot(present.get());
        m_undo.KeepPresent(std::move(present));
    }
    EndTextEditing();
    RestoreStep(true);
}

void CKestraneView::Redo() {
    if (!m_undo.CanRedo()) return;
    EndTextEditing();
    RestoreStep(false);
}

void CKestraneView::RestoreStep(bool back) {
    CKestraneDoc* drawing = GetDocument();
    drawing->UpdateAllViews(nullptr, CKestraneDoc::kHintBeforeRestore);
    RestoreSnapshot(back ? m_undo.StepBack() : m_undo.StepForward());
    // The drawing now differs from what was saved: closing must ask, or an undo that brought
    // back what a save had dropped would be lost.
    drawing->SetModifiedFlag(TRUE);
    drawing->UpdateAllViews(nullptr, CKestraneDoc::kHintZoom);
    drawing->UpdateAllViews(nullptr, CKestraneDoc::kHintAttributes);
}

// While a text is open in the in-place editor, Undo belongs to the editor's own one step (a
// second Undo redoes it) and Redo is unavailable.
void CKestraneView::OnEditUndo() {
    if (m_pEditedText != nullptr)
        m_inplaceEdit.Undo();
    else
        Undo();
}

void CKestraneView::OnEditRedo() {
    if (m_pEditedText == nullptr) Redo();
}

void CKestraneView::OnUpdateUndo(CCmdUI* pCmdUI) {
    if (m_pEditedText != nullptr) {
        const UINT id = m_inplaceEdit.GetUndoStringId();
        pCmdUI->SetText(LoadText(id != 0 ? id : IDS_CANT_UNDO).GetString());
        pCmdUI->Enable(id != 0);
        return;
    }
    const bool blocked = m_pickMode == kPickModeFillet;
    const int index = m_undo.GetIndex();
    const int32_t actionId = index >= 1 ? GetUndoActionId(index - 1) : 0;
    CString text = index < 1 || blocked ? LoadText(IDS_CANT_UNDO) : StepText(IDS_UNDO, actionId);
    text += "\tCtrl+Z";
    pCmdUI->SetText(text.GetString());
    pCmdUI->Enable(index >= 1 && actionId >= 1 && !blocked);
}

void CKestraneView::OnUpdateRedo(CCmdUI* pCmdUI) {
    if (m_pEditedText != nullptr) {
        pCmdUI->SetText(LoadText(IDS_CANT_REDO).GetString());
        pCmdUI->Enable(FALSE);
        return;
    }
    const bool blocked = m_pickMode == kPickModeFillet;
    const bool canRedo = m_undo.CanRedo();
    const int32_t actionId = canRedo ? GetUndoActionId(m_undo.GetIndex()) : 0;
    CString text = !canRedo || actionId < 1 || blocked ? LoadText(IDS_CANT_REDO) : StepText(IDS_REDO, actionId);
    text += "\tCtrl+Shift+Z";
    pCmdUI->SetText(text.GetString());
    pCmdUI->Enable(canRedo && actionId >= 1 && !blocked);
}
