/*
 * Repeats a paint at a drawing's own zoom and then at four fixed zoom steps, putting the saved
 * zoom back at the end. PaintAtZooms hands its painting to AtEachZoom as a callback, so the mapper
 * and drawing context are built afresh for each zoom, while one surface serves them all.
 */
#include "document/testing/DrawingPaints.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "platform/testing/DibSurface.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

namespace {

// The zoom steps painted after the saved one: the smallest, none, and two of the largest.
constexpr int kZoomShifts[] = {ZoomState::kMinZoomShift, 0, 3, 5};

}  // namespace

void AtEachZoom(CKestraneDoc& drawing, const std::function<void()>& paint) {
    const ZoomState saved = drawing.GetZoomState();
    paint();
    for (const int shift : kZoomShifts) {
        ZoomState zoom = saved;
        zoom.m_zoomShift = shift;
        zoom.m_zoomFactor = 0.0;
        drawing.SetZoomState(zoom, CKestraneDoc::kUnmarked);
        paint();
    }
    drawing.SetZoomState(saved, CKestraneDoc::kUnmarked);
}

void PaintAtZooms(CKestraneDoc& drawing, const CLayer* only) {
    DibSurface surface(400, 300);
    const bool hideText = drawing.GetDisplaySettings().m_hideText != 0;
    AtEachZoom(drawing, [&] {
        CDocMapper mapper(&drawing);
        CDrawingContext dc(&surface.Dc(), &mapper, &drawing);
        if (only != nullptr) {
            only->Draw(dc, true, hideText, nullptr);
            return;
        }
        for (int i = 0; i < drawing.GetLayerCount(); ++i) {
            const CLayer* layer = drawing.GetLayer(i);
            // Layers are drawn from index 0 up, and a Draw that returns true ends this paint; the
            // next zoom still starts again from the first layer.
            if (layer != nullptr && layer->Draw(dc, true, hideText, nullptr)) break;
        }
    });
}
