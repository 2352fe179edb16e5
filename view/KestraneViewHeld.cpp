// What a drawing window holds of its drawing's shapes past one message: the selection, the text
// open in its editor, the coordinate bar's shape and the lines of a fillet waiting for its pick.
// Another window of the same drawing can make any of them leave (delete them, group them, move
// them to another layer, read the drawing back), so the window lets go of each one as the drawing
// says it leaves, while it is still whole. A read-back makes every shape anew: the window keeps
// the runtime identities of its selected shapes over it and selects again those read back.
#include "view/KestraneView.h"

#include "document/Layer.h"
#include "document/ShapeDeparture.h"
#include "view/CoordBarCommands.h"
#include "view/ShapeEditCommands.h"
#include "view/TextEditingSession.h"
#include "view/ToolPrompts.h"
#include "view/tools/ShapeEditContexts.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// The lines a fillet waiting for its pick will cut, or none.
void FilletLines(CShapeEditCommands& edits, const CToolPrompts& prompts, std::unordered_set<const CVxShape*>& out) {
    if (prompts.GetPickMode() != kPickModeFillet || !edits.HasEditContexts()) return;
    const CFilletContext& fillet = edits.GetEditContexts().fillet;
    for (const CVxShape* line : {fillet.m_line1, fillet.m_line2})
        if (line != nullptr) out.insert(line);
}

}  // namespace

void CKestraneView::LetGoOfLeavingShapes(const CShapeDeparture& leaving) {
    // Every window showing the drawing paints again where the shapes were, not only the one whose
    // command took them away: the others would go on showing them until something else repaints.
    const CPendingRepaints::Gathering gathering(m_repaints);
    for (const CVxShape* shape : leaving.GetShapes()) InvalidateAreaOf(*shape, true);

    std::unordered_set<const CVxShape*> held;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) held.insert(m_selection.GetNext(pos));
    if (CVxShape* text = m_textEditing->GetText()) held.insert(text);
    if (CVxShape* shape = m_coordBar->GetCoordShape()) held.insert(shape);
    std::unordered_set<const CVxShape*> fillet;
    FilletLines(*m_shapeEdits, *m_prompts, fillet);
    held.insert(fillet.begin(), fillet.end());
    if (held.empty()) return;
    const std::unordered_set<const CVxShape*> gone = leaving.Among(held);
    if (gone.empty()) return;

    // The text ends without being written into: its shape is on its way out.
    if (gone.count(m_textEditing->GetText()) != 0) m_textEditing->Abandon();
    if (gone.count(m_coordBar->GetCoordShape()) != 0) m_coordBar->ForgetShape();
    for (const CVxShape* line : fillet) {
        if (gone.count(line) != 0) {
            m_prompts->EndPickMode();
            break;
        }
    }
    bool deselected = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CVxShape* shape = m_selection.GetNext(pos);
        if (gone.count(shape) == 0) continue;
        // Its handles go from the window with it.
        InvalidateShape(shape, true);
        m_selection.RemoveAt(at);
        deselected = true;
    }
    if (deselected) OnShapeSelectionChanged();
}

void CKestraneView::BeforeReadBack() {
    m_textEditing->Abandon();
    m_coordBar->ForgetShape();
    std::unordered_set<const CVxShape*> fillet;
    FilletLines(*m_shapeEdits, *m_prompts, fillet);
    if (!fillet.empty()) m_prompts->EndPickMode();
    m_selectedBeforeReadBack.clear();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;)
        m_selectedBeforeReadBack.push_back(m_selection.GetNext(pos)->GetRuntimeId());
    m_selection.RemoveAll();
    m_awaitingReadBack = true;
}

void CKestraneView::AfterReadBack(const CObject* givenSelection) {
    if (!m_awaitingReadBack) return;
    m_awaitingReadBack = false;
    std::vector<uint64_t> ids;
    ids.swap(m_selectedBeforeReadBack);
    // The window whose selection the read-back gave keeps that one.
    if (givenSelection == &m_selection || ids.empty()) return;
    const CLayer* layer = GetDocument() != nullptr ? GetDocument()->GetActiveLayer() : nullptr;
    if (layer == nullptr) return;
    const std::unordered_set<uint64_t> wanted(ids.begin(), ids.end());
    std::unordered_map<uint64_t, CVxShape*> found;
    const COwnedShapeList& shapes = layer->GetShapes();
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr && found.size() < wanted.size();) {
        CVxShape* shape = shapes.GetNext(pos);
        if (wanted.count(shape->GetRuntimeId()) != 0) found.emplace(shape->GetRuntimeId(), shape);
    }
    const CPendingRepaints::Gathering gathering(m_repaints);
    for (uint64_t id : ids) {
        const auto it = found.find(id);
        if (it == found.end()) continue;
        m_selection.AddTail(it->second);
        InvalidateShape(it->second, true);
    }
    OnShapeSelectionChanged();
}
