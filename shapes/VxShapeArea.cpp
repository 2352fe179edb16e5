// CVxShape: the area read-out, a text shape of its own in the active layer that shows the area of
// the shape it is attached to. Its class belongs to the dimension texts: it is made by its
// run-time class name and reached only through the attached-text hooks.

#include "shapes/VxShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/ShapeDocument.h"
#include "shapes/ShapeView.h"

#include <memory>

namespace {

constexpr LPCSTR kAreaTextClass = "CVxArea";

// The shape's area in the document's units at the active layer's scale.
CString FormatShapeArea(const CVxShape& shape, const CShapeDocument& document) {
    ScaleRatio ratio;
    document.GetActiveLayerScale(ratio);
    CString text;
    document.FormatArea(text, static_cast<double>(shape.GetArea(ratio)));
    return text;
}

// A drawing context on a client device context of the view, prepared as the view paints.
class CViewDrawing {
public:
    explicit CViewDrawing(CShapeView& view)
        : m_dc(view.GetViewWindow()),
          m_context(Prepared(view, m_dc), const_cast<CMapper*>(&view.GetMapper()), view.GetShapeDocument()) {}

    CDrawingContext& Context() { return m_context; }

private:
    static CDC* Prepared(CShapeView& view, CDC& dc) {
        view.PrepareDC(&dc);
        return &dc;
    }

    CClientDC m_dc;
    CDrawingContext m_context;
};

}  // namespace

void CVxShape::ShowArea(BOOL show, CShapeView& view) {
    if (!show) {
        if (m_pDimStr != nullptr) RemoveAreaText(view);
        return;
    }
    CShapeDocument* document = view.GetShapeDocument();
    if (m_pDimStr != nullptr || document == nullptr) return;
    CRuntimeClass* cls = CRuntimeClass::FromName(kAreaTextClass);
    if (cls == nullptr || !cls->IsDerivedFrom(RUNTIME_CLASS(CVxShape))) return;
    std::unique_ptr<CVxShape> text(static_cast<CVxShape*>(cls->CreateObject()));
    if (text == nullptr) return;
    {
        CViewDrawing drawing(view);
        text->SetStrings(drawing.Context(), FormatShapeArea(*this, *document), CString(), CString());
        text->SetPen(m_pen);
        text->SetFill(*GetFill());
        text->SetTextAttrParts(document->GetCurrentTextModel(), 0, &drawing.Context());
    }
    text->SetVertex(0, GetExtentCentre());
    text->UpdateExtent();
    text->SetDatumIndex(kDatumCentroid);
    // The layer owns the read-out from here on; this shape only refers to it.
    CVxShape* shown = text.get();
    document->AddShape(shown, nullptr);
    text.release();
    SetDimStr(shown);
    view.SelectShape(shown, false, true);
}

void CVxShape::UpdateMeasure(CShapeView& view) {
    CShapeDocument* document = view.GetShapeDocument();
    if (!CanShowArea() || m_pDimStr == nullptr || document == nullptr) return;
    view.InvalidateShape(m_pDimStr, false);
    {
        CViewDrawing drawing(view);
        m_pDimStr->SetStrings(drawing.Context(), FormatShapeArea(*this, *document), CString(), CString());
    }
    m_pDimStr->UpdateExtent();
    view.InvalidateShape(m_pDimStr, false);
}

void CVxShape::DeleteAreaText(CShapeView& view) {
    if (CanShowArea() && m_pDimStr != nullptr) RemoveAreaText(view);
}

void CVxShape::RemoveAreaText(CShapeView& view) {
    // The text belongs to the document's layer: without the document it stays where it is.
    CShapeDocument* document = view.GetShapeDocument();
    if (document == nullptr) return;
    CVxShape* text = m_pDimStr;
    view.DeselectShape(text, true);
    view.InvalidateShape(text, false);
    m_pDimStr = nullptr;
    document->RemoveShape(text);
}
