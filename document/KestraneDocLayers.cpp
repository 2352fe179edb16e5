// The drawing's shapes and layers: adding and removing shapes on the active layer, and making,
// deleting, merging, moving and activating layers.
#include "document/KestraneDoc.h"
#include "platform/mfc/LoadText.h"

#include "document/FreeName.h"
#include "document/ShapeDeparture.h"
#include "resources/shell_resource.h"

#include <memory>
#include <unordered_set>

// The document's contents are being emptied.
void CKestraneDoc::DeleteAllLayers() {
    // The array holds plain pointers, so each layer is deleted here before RemoveAll drops the
    // pointers.
    for (INT_PTR i = 0; i < m_layers.GetSize(); ++i) delete m_layers[i];
    m_layers.RemoveAll();
    // -1 means no active layer; GetActiveLayer turns it into nullptr.
    m_activeLayer = -1;
    m_activeLayerShown = 0;
}

// UpdateAllViews takes a non-const object, hence the cast. Views get the caller's own object by
// pointer, so it must outlive this call.
void CKestraneDoc::TellShapesLeaving(const CShapeDeparture& leaving) {
    UpdateAllViews(nullptr, kHintShapesLeaving, const_cast<CShapeDeparture*>(&leaving));
}

// Returns nullptr for -1 and for an index past the end, so callers must test the result or ENSURE
// it.
CLayer* CKestraneDoc::GetActiveLayer() {
    if (m_activeLayer < 0 || m_activeLayer >= m_layers.GetSize()) return nullptr;
    return m_layers[m_activeLayer];
}

const CLayer* CKestraneDoc::GetActiveLayer() const {
    return const_cast<CKestraneDoc*>(this)->GetActiveLayer();
}

// A nonzero m_activeLayerShown means the active layer was hidden and is visible just because it is
// active. Call this before m_activeLayer changes, or the wrong layer gets hidden.
void CKestraneDoc::RehideActiveLayer() {
    if (m_activeLayerShown) {
        if (CLayer* layer = GetActiveLayer()) layer->SetHidden(true);
        m_activeLayerShown = 0;
    }
}

// Sets the flag but never clears it, so callers must have reset it first, through
// RehideActiveLayer or directly.
void CKestraneDoc::ShowIfHidden(CLayer* layer) {
    if (layer != nullptr && layer->IsHidden()) {
        layer->SetHidden(false);
        m_activeLayerShown = 1;
    }
}

void CKestraneDoc::ShowReadActiveLayer(CLayer* layer) {
    m_activeLayerShown = 0;
    ShowIfHidden(layer);
}

void CKestraneDoc::AddShape(CVxShape* shape, CVxShape* replaced) {
    CLayer* layer = GetActiveLayer();
    ENSURE(layer != nullptr);
    if (replaced == nullptr) {
        layer->AddShape(shape);
    } else {
        // Sent before the swap, while the old shape is still in place for the views to find.
        UpdateAllViews(nullptr, kHintShape, replaced);
        // A replaced shape that is not on the active layer leaves the new shape on top rather
        // than losing it.
        if (!layer->ReplaceShape(replaced, shape)) layer->AddShape(shape);
    }
    UpdateAllViews(nullptr, kHintShape, shape);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::AddShapes(CObList& shapes, CVxShape* replaced) {
    CLayer* layer = GetActiveLayer();
    ENSURE(layer != nullptr);
    if (replaced == nullptr) {
        layer->AddShapes(shapes);
    } else {
        UpdateAllViews(nullptr, kHintShape, replaced);
        if (!layer->ReplaceShapeWithList(replaced, shapes)) layer->AddShapes(shapes);
    }
    // The hint object is the caller's list itself, not a copy.
    UpdateAllViews(nullptr, kHintShapeList, &shapes);
    SetModifiedFlag(TRUE);
}

// There is no plain-add branch for a null replaced shape as in AddShapes, so pass a real one. If
// it is not on the active layer, the new shapes go on top.
void CKestraneDoc::ReplaceShapeKeepingLinks(CVxShape* replaced, CObList& shapes, int split) {
    CLayer* layer = GetActiveLayer();
    ENSURE(layer != nullptr);
    UpdateAllViews(nullptr, kHintShape, replaced);
    if (!layer->ReplaceShapeKeepingLinks(replaced, shapes, split)) layer->AddShapes(shapes);
    UpdateAllViews(nullptr, kHintShapeList, &shapes);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::RemoveShape(CVxShape* shape) {
    if (CLayer* layer = GetActiveLayer()) layer->DeleteShape(shape);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::RemoveShapes(const std::vector<CVxShape*>& shapes) {
    if (shapes.size() == 1) {
        RemoveShape(shapes.front());
        return;
    }
    // The set holds a pointer once even if the vector repeats it.
    if (CLayer* layer = GetActiveLayer(); layer != nullptr && !shapes.empty())
        layer->DeleteShapes(std::unordered_set<const CVxShape*>(shapes.begin(), shapes.end()));
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::OffsetAllShapes(const LongPoint& v) {
    for (INT_PTR i = 0; i < m_layers.GetSize(); ++i) {
        CLayer* layer = m_layers[i];
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;)
            layer->GetShapes().GetNext(pos)->Offset(v);
    }
    SetModifiedFlag(TRUE);
}

// Starts inverted so that the first Union sets the bounds; with no shapes at all, out stays
// inverted. An empty layer reports right and bottom below left and top and is skipped, while a
// flat extent with top equal to bottom still counts.
void CKestraneDoc::GetDrawingExtent(LongRect& out, BOOL shapesOnly) const {
    out = LongRect::Inverted();
    for (INT_PTR i = 0; i < m_layers.GetSize(); ++i) {
        LongRect r;
        m_layers[i]->GetExtent(r, shapesOnly);
        if (r.right >= r.left || r.bottom >= r.top) out.Union(r);
    }
}

BOOL CKestraneDoc::IsLayerNameUnique(LPCSTR name) const {
    for (INT_PTR i = 0; i < m_layers.GetSize(); ++i) {
        if (m_layers[i]->GetName().Compare(name) == 0) return FALSE;
    }
    return TRUE;
}

CLayer* CKestraneDoc::NewLayer(LPCSTR name) {
    RehideActiveLayer();
    // Owns the layer until it enters the array, so the early return for a cancelled name frees it.
    std::unique_ptr<CLayer> owned(new CLayer);
    CLayer* layer = owned.get();
    const FreeNameRule rule{IDS_KIND_LAYER, IDS_LAYER_NAME, "Layer-%d", GetLayerCount(),
                            [this](LPCSTR candidate) { return IsLayerNameUnique(candidate) != FALSE; }};
    CString chosen;
    if (!ChooseFreeName(rule, name, chosen)) return nullptr;
    layer->SetName(chosen);
    layer->SetScaleIndex(m_units.m_scaleIndex);
    layer->SetGridStep(3);
    layer->SetDrawing(this);
    // Add returns the index of the appended layer, so the new layer is last and becomes the active
    // one.
    m_activeLayer = static_cast<int32_t>(m_layers.Add(owned.release()));
    UpdateAllViews(nullptr, kHintActiveLayer, layer);
    SetModifiedFlag(TRUE);
    return layer;
}

void CKestraneDoc::DeleteLayer(int index) {
    CLayer* layer = m_layers.GetAt(index);  // raises the invalid-argument exception outside
    UpdateAllViews(nullptr, kHintEndPending, nullptr);
    m_layers.RemoveAt(index);
    delete layer;
    // Removing a lower layer shifts the active one down by one. If the active layer itself goes,
    // its successor now has the same index; if it was last, the one before takes over. Deleting
    // the sole layer gives 0 == 0, so the index becomes -1 and the hint carries nullptr.
    if (index < m_activeLayer) {
        --m_activeLayer;
    } else if (index == m_activeLayer) {
        if (m_activeLayer == GetLayerCount()) --m_activeLayer;
        // The flag described the deleted layer, so it is cleared without hiding anything.
        m_activeLayerShown = 0;
        ShowIfHidden(GetActiveLayer());
        UpdateAllViews(nullptr, kHintActiveLayer, GetActiveLayer());
    }
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::MergeLayers(int count, const int* indexes) {
    if (count < 1) return;
    // Checks the whole list before changing anything: indexes must exist and strictly ascend, so
    // duplicates are refused too.
    for (int i = 0; i < count; ++i) {
        m_layers.GetAt(indexes[i]);  // raises the invalid-argument exception outside
        ENSURE(i == 0 || indexes[i] > indexes[i - 1]);
    }
    RehideActiveLayer();
    CLayer* first = m_layers[indexes[0]];
    // Goes from the highest index down, so removing one layer does not shift those still to be
    // merged. The shapes move out before their old layer is deleted.
    for (int i = count - 1; i >= 1; --i) {
        CLayer* merged = m_layers[indexes[i]];
        first->TakeShapesOf(*merged);
        m_layers.RemoveAt(indexes[i]);
        delete merged;
    }
    m_activeLayer = indexes[0];
    ShowIfHidden(first);
    CString mergedName;
    // Layer numbers in names count from 1: index 1 gives number 2.
    mergedName.Format(LoadText(IDS_MERGED_LAYER_NAME), indexes[0] + 1);
    first->SetName(mergedName);
    UpdateAllViews(nullptr, kHintActiveLayer, first);
    SetModifiedFlag(TRUE);
}

// Keeps the same layer active by adjusting its index. With layer 2 active, moving 0 to 3 passes
// over it and makes it 1. Both indexes are checked before anything changes.
void CKestraneDoc::MoveLayer(int from, int to) {
    CLayer* layer = m_layers.GetAt(from);
    ENSURE_ARG(to >= 0 && to < GetLayerCount());
    const int32_t before = m_activeLayer;
    if (from == m_activeLayer) {
        m_activeLayer = to;
    } else if (from < m_activeLayer && to >= m_activeLayer) {
        --m_activeLayer;
    } else if (from > m_activeLayer && to <= m_activeLayer) {
        ++m_activeLayer;
    }
    m_layers.RemoveAt(from);
    m_layers.InsertAt(to, layer);
    if (m_activeLayer != before) UpdateAllViews(nullptr, kHintActiveLayer, GetActiveLayer());
    SetModifiedFlag(TRUE);
}

BOOL CKestraneDoc::SetActiveLayer(int index) {
    if (index == m_activeLayer) return FALSE;
    // Fetched first, so a bad index throws before the old layer is hidden again.
    CLayer* layer = m_layers.GetAt(index);
    RehideActiveLayer();
    m_activeLayer = index;
    ShowIfHidden(layer);
    UpdateAllViews(nullptr, kHintActiveLayer, layer);
    SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL CKestraneDoc::SetActiveLayerScale(int scaleIndex) {
    CLayer* layer = GetActiveLayer();
    return layer != nullptr && layer->SetScale(scaleIndex, *this);
}

// The document takes over the new layer, and the caller must take over the returned one. The
// active index, modified flag and views are left alone.
CLayer* CKestraneDoc::ReplaceLayer(int index, CLayer* layer) {
    CLayer* replaced = m_layers.GetAt(index);
    replaced->SetDrawing(nullptr);
    layer->SetDrawing(this);
    m_layers.SetAt(index, layer);
    return replaced;
}

// Ownership passes to the caller. With no layers the index is -1 and GetAt throws. The active
// index is not adjusted here.
CLayer* CKestraneDoc::TakeLastLayer() {
    const int last = GetLayerCount() - 1;
    CLayer* layer = m_layers.GetAt(last);
    m_layers.RemoveAt(last);
    layer->SetDrawing(nullptr);
    return layer;
}
