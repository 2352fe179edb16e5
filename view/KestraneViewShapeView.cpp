// What the drawing view answers its shapes (through its shape site): messages and the active
// layer's links.
#include "document/Prompts.h"
#include "view/KestraneView.h"

#include "document/Layer.h"
#include "shapes/LinkVertex.h"
#include "view/ViewShapeSite.h"

void CKestraneView::ShowMessage(UINT id) { CPrompts::Current().ShowMessage(id, MB_OK | MB_ICONEXCLAMATION, nullptr); }

// Needs a document with an active layer, as neither is checked here.
CLinkVertexList& CKestraneView::GetActiveLinkVertices() { return GetDocument()->GetActiveLayer()->GetLinks(); }

// The lookup goes through a local pointer, so linked keeps the caller's value when the vertex has
// no link.
bool CKestraneView::FindLinkVertex(CVxShape* shape, int vertex, CVxShape*& linked) {
    CVxShape* partner = nullptr;
    if (!GetActiveLinkVertices().FindLink(shape, vertex, &partner)) return false;
    linked = partner;
    return true;
}

// Unlike the link lookups above, this may be asked without a document or an active layer; the
// answer is then false.
bool CKestraneView::ActiveLayerContains(const CVxShape* shape) const {
    const CKestraneDoc* drawing = GetDocument();
    const CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    return layer != nullptr && layer->ContainsShape(shape) != FALSE;
}

CShapeView& CKestraneView::GetShapeView() { return *m_shapeView; }
