// Undo and redo by whole-document snapshots. A snapshot is what one storing archive writes for
// the document's archive form and then the selection list, so that the selection is kept as
// references to the shapes just written and comes back as the shapes read back, given to the
// window that took the snapshot (the window that undoes may be another of the drawing's). There
// is no inverse per operation: every step reads the whole document back. The rulers, the zoom and
// Hide Fills are the user's way of looking at the drawing, not part of it: a restore keeps them.
// After the selection come the frames that rectangles and ellipses read from a file remember
// (the archive form has no place for them), so that an undone drawing saves as it would have.
#include "view/UndoSteps.h"

#include "resources/resource.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxRectangle.h"
#include "document/KestraneDoc.h"
#include "view/EditingContext.h"

#include <Prefetch.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The number of values a shape's stored frame holds while it is still in force (two for an
// ellipse's centre and radii, four for a rounded rectangle's corners), else 0.
int StoredFrameOf(const CVxRectangle& shape, LongPoint stored[4]) {
    for (int count : {2, 4})
        if (shape.GetStoredFrame(stored, count)) return count;
    return 0;
}

// Every shape of the list that remembers a stored frame still in force, inside groups too.
// Every step walks every shape: one walk up each shape's runtime classes answers both questions
// (a failed dynamic_cast compares type names, and took a third of a large step's save).
void CollectStoredFrames(const CTypedPtrList<CObList, CVxShape*>& shapes, std::vector<const CVxRectangle*>& out) {
    const CRuntimeClass* group = RUNTIME_CLASS(CVxGroupShape);
    const CRuntimeClass* rectangle = RUNTIME_CLASS(CVxRectangle);
    // Only each shape's class is read, and in a large drawing few shapes are still in the cache
    // by now: the shapes some places on are fetched while this one is looked at.
    constexpr int kLookAhead = 16;
    POSITION ahead = shapes.GetHeadPosition();
    for (int i = 0; i < kLookAhead && ahead != nullptr; ++i) PrefetchLine(shapes.GetNext(ahead));
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        if (ahead != nullptr) PrefetchLine(shapes.GetNext(ahead));
        const CVxShape* shape = shapes.GetNext(pos);
        for (const CRuntimeClass* c = shape->GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass) {
            if (c == group) {
                CollectStoredFrames(static_cast<const CVxGroupShape*>(shape)->GetMembers(), out);
                break;
            }
            if (c == rectangle) {
                LongPoint stored[4];
                if (StoredFrameOf(*static_cast<const CVxRectangle*>(shape), stored) != 0) {
                    out.push_back(static_cast<const CVxRectangle*>(shape));
                }
                break;
            }
        }
    }
}

// Each shape is a reference to one written before in the same archive.
void StoreStoredFrames(CArchive& ar, const CKestraneDoc& drawing) {
    std::vector<const CVxRectangle*> shapes;
    // Only shapes read from a file remember frames: a drawing made here is not walked again.
    if (CVxRectangle::AnyRemembersStoredFrame()) {
        for (int i = 0; i < drawing.GetLayerCount(); ++i) CollectStoredFrames(drawing.GetLayer(i)->GetShapes(), shapes);
    }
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

// The runtime identities of every layer's shapes (its top level, in order): a count per layer and
// then the numbers. Read back, each shape takes the number its original had.
void StoreIdentities(CArchive& ar, const CKestraneDoc& drawing) {
    for (int i = 0; i < drawing.GetLayerCount(); ++i) {
        const COwnedShapeList& shapes = drawing.GetLayer(i)->GetShapes();
        ar.WriteCount(static_cast<DWORD_PTR>(shapes.GetCount()));
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) ar << shapes.GetNext(pos)->GetRuntimeId();
    }
}

void LoadIdentities(CArchive& ar, CKestraneDoc& drawing) {
    for (int i = 0; i < drawing.GetLayerCount(); ++i) {
        const COwnedShapeList& shapes = drawing.GetLayer(i)->GetShapes();
        if (ar.ReadCount() != static_cast<DWORD_PTR>(shapes.GetCount()))
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
            uint64_t id = 0;
            ar >> id;
            shapes.GetNext(pos)->SetRuntimeId(id);
        }
    }
}

uint64_t NextRecorderId() {
    static uint64_t s_last = 0;
    return ++s_last;
}

}  // namespace

CUndoSteps::CUndoSteps(CEditingContext& edit, std::function<void()> endTyping, std::function<void()> shapesReplaced)
    : m_edit(edit), m_endTyping(std::move(endTyping)), m_shapesReplaced(std::move(shapesReplaced)),
      m_id(NextRecorderId()), m_history(std::make_shared<CUndoHistory>()) {
    m_history->Join(*this);
}

CUndoSteps::~CUndoSteps() { m_history->Leave(*this); }

void CUndoSteps::Attach(CKestraneDoc& drawing) {
    std::shared_ptr<CUndoHistory> shared = std::dynamic_pointer_cast<CUndoHistory>(drawing.GetWindowsAttachment());
    if (shared == m_history) return;
    if (shared == nullptr) {
        drawing.SetWindowsAttachment(m_history);
        return;
    }
    m_history->Leave(*this);
    m_history = std::move(shared);
    m_history->Join(*this);
}

int CUndoSteps::Push(int actionId, CMemFile* snapshot) {
    std::unique_ptr<CMemFile> owned(snapshot);
    if (actionId != 0 && owned == nullptr) {
        // Saved before anything is dropped: a snapshot that fails to save leaves the history as
        // it was, and its file goes with owned.
        owned = m_history->NewSnapshotFile();
        SaveSnapshot(owned.get());
    }
    if (actionId == 0) {
        owned.reset();
    } else {
        // A recorded step changes the shapes: the coordinate bar reads them again.
        m_shapesReplaced();
    }
    return m_history->Push(actionId, std::move(owned), m_id);
}

std::unique_ptr<CMemFile> CUndoSteps::TakeSnapshot() {
    auto file = m_history->NewSnapshotFile();
    SaveSnapshot(file.get());
    return file;
}

void CUndoSteps::BeginPending() {
    if (m_pending != nullptr) return;
    // Nothing is read back yet: the views hear of it only when a given-up edit restores it, so
    // that a committed one leaves them (an open report editor) as they are.
    auto file = m_history->NewSnapshotFile();
    SaveSnapshot(file.get());
    m_pending = std::move(file);
}

void CUndoSteps::PushPending(int actionId) { Push(actionId, m_pending.release()); }

void CUndoSteps::DropPending(bool restore) {
    if (m_pending == nullptr) return;
    if (restore) ReadBack(m_pending.get());
    m_history->Recycle(std::move(m_pending));
}

void CUndoSteps::Clear() {
    m_history->Clear();
    m_history->Recycle(std::move(m_pending));
}

void CUndoSteps::SaveSnapshot(CMemFile* file) {
    CArchive ar(file, CArchive::store, 4096);
    m_edit.GetDocument()->Serialize(ar);
    m_edit.GetSelection().Serialize(ar);
    StoreStoredFrames(ar, *m_edit.GetDocument());
    StoreIdentities(ar, *m_edit.GetDocument());
    ar.Close();
    m_history->NoteSnapshotLength(file->GetLength());
}

void CUndoSteps::RestoreSnapshot(CMemFile* file, uint64_t recorder) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    const DisplaySettings displayBefore = drawing->GetDisplaySettings();
    const ZoomState zoomBefore = drawing->GetZoomState();

    // The selection the snapshot was taken with, read back as the shapes just read.
    CTypedPtrList<CObList, CVxShape*> selection;
    file->SeekToBegin();
    {
        CArchive ar(file, CArchive::load, 4096);
        // The archive's large blocks (its buffer, its object list sized for about as many shapes
        // as the drawing holds now) are taken before the shapes go: taken after, they would make
        // the heap merge the many small blocks the shapes just freed instead of handing those
        // back to the shapes read next.
        size_t objects = static_cast<size_t>(drawing->GetLayerCount()) + 64;
        for (int i = 0; i < drawing->GetLayerCount(); ++i) {
            objects += static_cast<size_t>(drawing->GetLayer(i)->GetShapes().GetCount());
        }
        ar.SetLoadParams(static_cast<UINT>(std::min<size_t>(objects, UINT_MAX)));
        m_edit.GetSelection().RemoveAll();
        m_shapesReplaced();  // the shape read goes with the shapes
        // The shapes go one by one as those read back take their place (see CShapeReuse): a
        // step's drawing is mostly the same shapes in the same order.
        std::vector<CVxShape*> shapes;
        shapes.reserve(objects);
        for (int i = 0; i < drawing->GetLayerCount(); ++i) drawing->GetLayer(i)->TakeAll(shapes);
        const CShapeReuse reuse(std::move(shapes));
        drawing->DeleteContents();
        drawing->Serialize(ar);
        selection.Serialize(ar);
        LoadStoredFrames(ar);
        LoadIdentities(ar, *drawing);
        ar.Close();
    }
    // The window that recorded the snapshot gets its selection back; one closed since takes none.
    // Every other window finds its own selected shapes again among those read back.
    CObject* given = &selection;
    if (CUndoSteps* window = FindWindow(recorder != 0 ? recorder : m_id)) {
        window->TakeSelection(selection);
        given = &window->m_edit.GetSelection();
    }
    drawing->UpdateAllViews(nullptr, kHintRestored, given);

    // The rulers, the fills and the zoom stay as the user looks at the drawing, unmarked.
    drawing->ShowRulers(displayBefore.m_showRulers != 0, CKestraneDoc::kUnmarked);
    drawing->HideFills(displayBefore.m_hideFills != 0, CKestraneDoc::kUnmarked);
    drawing->SetZoomStep(zoomBefore.m_zoomShift, zoomBefore.m_zoomFactor, CKestraneDoc::kUnmarked);
}

CUndoSteps* CUndoSteps::FindWindow(uint64_t recorder) const {
    for (CUndoSteps* window : m_history->GetWindows()) {
        if (window->m_id == recorder) return window;
    }
    return nullptr;
}

void CUndoSteps::TakeSelection(CTypedPtrList<CObList, CVxShape*>& shapes) {
    m_edit.GetSelection().RemoveAll();
    m_edit.GetSelection().AddTail(&shapes);
    m_shapesReplaced();
}

void CUndoSteps::EndTypingInEveryWindow() {
    // A copy: ending a window's typing records a step, which must not meet a list being walked.
    const std::vector<CUndoSteps*> windows = m_history->GetWindows();
    for (CUndoSteps* window : windows) window->m_endTyping();
}

void CUndoSteps::Undo() {
    // The text being typed in any window becomes a step of its own first: it is what Undo takes back.
    EndTypingInEveryWindow();
    if (!m_history->CanUndo()) return;
    if (m_history->NeedsPresent()) {
        auto present = m_history->NewSnapshotFile();
        SaveSnapshot(present.get());
        m_history->KeepPresent(std::move(present), m_id);
    }
    RestoreStep(true);
}

void CUndoSteps::Redo() {
    EndTypingInEveryWindow();
    if (!m_history->CanRedo()) return;
    RestoreStep(false);
}

void CUndoSteps::ReadBack(CMemFile* file, uint64_t recorder) {
    m_edit.GetDocument()->UpdateAllViews(nullptr, kHintBeforeRestore);
    RestoreSnapshot(file, recorder);
}

void CUndoSteps::RestoreStep(bool back) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    CMemFile* file = back ? m_history->StepBack() : m_history->StepForward();
    ReadBack(file, m_history->GetRecorder(m_history->GetIndex()));
    // The drawing now differs from what was saved: closing must ask, or an undo that brought
    // back what a save had dropped would be lost. Undo is no edit of its own: it records nothing.
    m_edit.MarkModifiedWithoutStep();
    drawing->UpdateAllViews(nullptr, kHintZoom);
    drawing->UpdateAllViews(nullptr, kHintAttributes);
}
