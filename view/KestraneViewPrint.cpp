// Printing: one drawing page on each sheet, scaled from points to printer pixels, with optional
// registration marks; the whole drawing, the active layer, or each layer as a slide.
#include "view/KestraneView.h"

#include "document/Layer.h"
#include "shapes/DrawingContext.h"
#include "ui/PrintSlidesDlg.h"
#include "view/PrintPlanning.h"

#include <algorithm>

namespace {

// Two arms of a mark at each corner of the sheet, about a millimetre long.
void DrawRegistrationMarks(CDC* pDC) {
    // An inch is 25.4 mm, so a 25th of the dots per inch is about one millimetre: at 300 dpi c is
    // 300 / 25 = 12 pixels.
    const int c = pDC->GetDeviceCaps(LOGPIXELSX) / 25;
    const int w = pDC->GetDeviceCaps(HORZRES) - 1;
    const int h = pDC->GetDeviceCaps(VERTRES) - 1;
    // LineTo leaves out its end point, so each arm that runs away from a corner aims one pixel
    // further. With c = 12 the first mark goes from (0, 12) to (0, 0) and on to (13, 0), inking 0
    // to 12 on both arms.
    const POINT corners[4][3] = {
        {{0, c}, {0, 0}, {c + 1, 0}},
        {{w - c, 0}, {w, 0}, {w, c + 1}},
        {{0, h - c}, {0, h}, {c + 1, h}},
        {{w - c, h}, {w, h}, {w, h - c - 1}},
    };
    for (const auto& arm : corners) {
        pDC->MoveTo(arm[0].x, arm[0].y);
        pDC->LineTo(arm[1].x, arm[1].y);
        pDC->LineTo(arm[2].x, arm[2].y);
    }
}

}  // namespace

BOOL CKestraneView::OnPreparePrinting(CPrintInfo* pInfo) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return FALSE;
    // Print Preview shows the page on the screen when there is no printer.
    if (!pInfo->m_bPreview && !pInfo->m_bDirect && !CPrinterSettings::AnyPrinterInstalled()) {
        CPrinterSettings::ReportNoPrinter();
        return FALSE;
    }
    // Must come before DoPreparePrinting, which works with the application's current printer.
    drawing->m_printerSettings.SelectAsAppPrinter();
    pInfo->SetMinPage(1);
    // The count depends on the print kind and slide options, so these must be set before printing
    // starts.
    pInfo->SetMaxPage(PrintSheetCount(*drawing, m_printKind, m_slidesFit != 0, m_slidesMaster != 0));
    const BOOL prepared = DoPreparePrinting(pInfo);
    // OnEndPrinting isn't called when preparation fails or is cancelled, so the printer is put
    // back here.
    if (!prepared) drawing->m_printerSettings.RestoreAppPrinter();
    return prepared;
}

void CKestraneView::OnEndPrinting(CDC*, CPrintInfo*) {
    if (CKestraneDoc* drawing = GetDocument()) drawing->m_printerSettings.RestoreAppPrinter();
}

void CKestraneView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    // m_slidesFit keeps its value from the last slide job, so it counts only when slides are being
    // printed.
    const bool fit = m_printKind == kPrintSlides && m_slidesFit != 0;
    HPALETTE palette = GetDocumentPalette();
    HPALETTE oldPalette = palette != nullptr ? ::SelectPalette(pDC->m_hDC, palette, FALSE) : nullptr;
    if (palette != nullptr) ::RealizePalette(pDC->m_hDC);

    const double scale = PrintScale(*drawing, fit, pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(HORZRES),
                                    pDC->GetDeviceCaps(VERTRES));
    const PrintedSheet sheet = PlanSheet(*drawing, m_printKind, fit, pInfo->m_nCurPage);
    // Drawn straight on the device in pixels, so the drawing's scale and origin don't affect the
    // marks.
    if (drawing->m_printRegistrationMarks) DrawRegistrationMarks(pDC);

    CFactorMapper mapper(scale, sheet.origin);
    CDrawingContext dc(pDC, &mapper, drawing);
    // Text always prints, hidden on screen or not.
    auto draw = [&](int index) {
        // An index outside the drawing draws nothing, such as layer 1 of a drawing with one layer.
        if (index < 0 || index >= drawing->GetLayerCount()) return;
        if (const CLayer* layer = drawing->GetLayer(index)) layer->Draw(dc, true, false, nullptr);
    };
    switch (m_printKind) {
    case kPrintAllLayers:
        for (int i = 0; i < drawing->GetLayerCount(); ++i) draw(i);
        break;
    case kPrintActiveLayer:
        draw(drawing->m_activeLayer);
        break;
    case kPrintSlides:
        // Layer 0 is the master and goes down first, beneath the slide. sheet.layer then counts
        // from the layer after it, so 0 means layer 1.
        if (m_slidesMaster) {
            draw(0);
            draw(sheet.layer + 1);
        } else {
            draw(sheet.layer);
        }
        break;
    default:
        break;
    }
    if (oldPalette != nullptr) ::SelectPalette(pDC->m_hDC, oldPalette, FALSE);
}

void CKestraneView::OnPrintActiveLayer() {
    m_printKind = kPrintActiveLayer;
    OnFilePrint();
    // The kind is only for this job. Left in place, the next ordinary print would again take just
    // the active layer.
    m_printKind = kPrintAllLayers;
}

void CKestraneView::OnPrintSlides() {
    CPrintSlidesDlg dlg(GetDocument(), this);
    if (dlg.DoModal() != IDOK) return;
    m_printKind = kPrintSlides;
    // Choice 0 in the dialog is the reduced size, which fits the slide to the sheet.
    m_slidesFit = dlg.m_size == 0 ? 1 : 0;
    m_slidesMaster = dlg.m_master != 0 ? 1 : 0;
    OnFilePrint();
    m_printKind = kPrintAllLayers;
}
