// Printing: one drawing page on each sheet, scaled from points to printer pixels, with optional
// registration marks; the whole drawing, the active layer, or each layer as a slide.
#include "view/PrintCommands.h"


#include "document/Layer.h"
#include "resources/saved_views_resource.h"
#include "shapes/DrawingContext.h"
#include "ui/PrintSlidesDlg.h"
#include "ui/SlideShowDlg.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "resources/resource.h"
#include "view/EditingContext.h"
#include "view/PrintPlanning.h"
#include "view/SlideShowFrame.h"
#include "view/SlideShowView.h"

#include <algorithm>

namespace {

// Two arms of a mark at each corner of the sheet, about a millimetre long.
void DrawRegistrationMarks(CDC* pDC) {
    // A twenty-fifth of an inch in printer pixels: at 600 dpi, 600 / 25 = 24 pixels, or 1.02 mm.
    const int c = pDC->GetDeviceCaps(LOGPIXELSX) / 25;
    // The last printable column, not the width: pixels count from 0, so 4800 across gives 4799.
    const int w = pDC->GetDeviceCaps(HORZRES) - 1;
    const int h = pDC->GetDeviceCaps(VERTRES) - 1;
    // Each row runs from one arm's end through the corner to the other arm's end. LineTo leaves
    // out its end point, so the second arm aims one pixel past c; with c = 24 both arms then cover
    // offsets 0 to 24.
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

BEGIN_MESSAGE_MAP(CPrintCommands, CCmdTarget)
    ON_COMMAND(ID_FILE_PRINT_ACTIVE_LAYER, &CPrintCommands::OnPrintActiveLayer)
    ON_COMMAND(ID_FILE_PRINT_SLIDES, &CPrintCommands::OnPrintSlides)
    ON_COMMAND(ID_VIEW_SLIDE_SHOW, &CPrintCommands::OnSlideShow)
END_MESSAGE_MAP()

BOOL CPrintCommands::PreparePrinting(CPrintInfo* pInfo) {
    const CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr) return FALSE;
    // Print Preview shows the page on the screen when there is no printer.
    if (!pInfo->m_bPreview && !pInfo->m_bDirect && !CPrinterSettings::AnyPrinterInstalled()) {
        CPrinterSettings::ReportNoPrinter();
        return FALSE;
    }
    // Comes before DoPreparePrinting so that the print setup works with the drawing's own printer.
    // EndPrinting undoes it once the job is over.
    drawing->GetPrinterSettings().SelectAsAppPrinter();
    pInfo->SetMinPage(1);
    // The count depends on the print kind and slide options, so a command has to set them before
    // it calls OnFilePrint.
    pInfo->SetMaxPage(PrintSheetCount(*drawing, m_printKind, m_slidesFit != 0, m_slidesMaster != 0));
    const BOOL prepared = m_window.GetView().DoPreparePrinting(pInfo);
    // MFC does not call OnEndPrinting for a job that failed or was cancelled here, so the
    // application's printer is put back now.
    if (!prepared) drawing->GetPrinterSettings().RestoreAppPrinter();
    return prepared;
}

void CPrintCommands::EndPrinting() {
    if (const CKestraneDoc* drawing = m_edit.GetDocument()) drawing->GetPrinterSettings().RestoreAppPrinter();
}

void CPrintCommands::PrintSheet(CDC* pDC, CPrintInfo* pInfo) {
    const CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr) return;
    // The slide options outlive their run; testing the kind keeps an old fit setting from
    // rescaling a plain print.
    const bool fit = m_printKind == kPrintSlides && m_slidesFit != 0;
    HPALETTE palette = m_window.GetDocumentPalette();
    HPALETTE oldPalette = palette != nullptr ? ::SelectPalette(pDC->m_hDC, palette, FALSE) : nullptr;
    if (palette != nullptr) ::RealizePalette(pDC->m_hDC);

    const double scale = PrintScale(*drawing, fit, pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(HORZRES),
                                    pDC->GetDeviceCaps(VERTRES));
    const PrintedSheet sheet = PlanSheet(*drawing, m_printKind, fit, pInfo->m_nCurPage);
    // Drawn straight on the device context in printer pixels, so the marks keep their size and
    // corners whatever the drawing's scale.
    if (drawing->GetPageSetup().m_printRegistrationMarks) DrawRegistrationMarks(pDC);

    CFactorMapper mapper(scale, sheet.origin);
    CDrawingContext dc(pDC, &mapper, drawing);
    // Text always prints, hidden on screen or not.
    auto draw = [&](int index) {
        // An index outside the drawing draws nothing, which covers a missing active layer or a
        // slide past the last one.
        if (index < 0 || index >= drawing->GetLayerCount()) return;
        if (const CLayer* layer = drawing->GetLayer(index)) layer->Draw(dc, true, false, nullptr);
    };
    switch (m_printKind) {
    case kPrintAllLayers:
        // Ascending order lets later layers paint over earlier ones.
        for (int i = 0; i < drawing->GetLayerCount(); ++i) draw(i);
        break;
    case kPrintActiveLayer: draw(drawing->GetActiveLayerIndex()); break;
    case kPrintSlides:
        if (m_slidesMaster) {
            // Layer 0 is the master, painted first so the slide lies over it. Slides then start at
            // layer 1: sheet.layer 0 draws layers 0 and 1.
            draw(0);
            draw(sheet.layer + 1);
        } else {
            draw(sheet.layer);
        }
        break;
    default:
        break;
    }
    // The caller's device context gets its former palette back.
    if (oldPalette != nullptr) ::SelectPalette(pDC->m_hDC, oldPalette, FALSE);
}

void CPrintCommands::OnPrintActiveLayer() {
    m_printKind = kPrintActiveLayer;
    m_window.GetView().OnFilePrint();
    // OnFilePrint returns after the job is done or cancelled, so the kind can go back to every
    // layer for the next plain Print.
    m_printKind = kPrintAllLayers;
}

void CPrintCommands::OnPrintSlides() {
    CPrintSlidesDlg dlg(m_edit.GetDocument(), &m_window.GetWnd());
    if (dlg.DoModal() != IDOK) return;
    m_printKind = kPrintSlides;
    // Choice 0 in the dialog is the reduced size; any other prints unreduced.
    m_slidesFit = dlg.m_size == 0 ? 1 : 0;
    m_slidesMaster = dlg.m_master != 0 ? 1 : 0;
    m_window.GetView().OnFilePrint();
    m_printKind = kPrintAllLayers;
}

void CPrintCommands::OnSlideShow() {
    // Play writes the drawing's slide-show settings.
    CSlideShowDlg dlg(m_edit.GetDocument(), &m_window.GetWnd());
    if (dlg.DoModal() == IDOK) OpenSlideShow();
}

CFrameWnd* CPrintCommands::OpenSlideShow() {
    CKestraneDoc* doc = m_edit.GetDocument();
    CCreateContext context{};
    context.m_pNewViewClass = RUNTIME_CLASS(CSlideShowView);
    context.m_pCurrentDoc = doc;
    CString title;
    title.LoadString(IDS_SLIDE_SHOW_TITLE);
    auto* frame = new CSlideShowFrame;  // deletes itself with its window
    if (!frame->Create(nullptr, title.GetString(), WS_POPUP | WS_VISIBLE | WS_CAPTION, CFrameWnd::rectDefault,
                       AfxGetMainWnd(), nullptr, 0, &context)) {
        // Nothing is deleted here: CFrameWnd frees itself in PostNcDestroy, which MFC also calls
        // when window creation fails.
        return nullptr;
    }
    // Needs the view that Create made from the context, and triggers its OnInitialUpdate before
    // the window is maximized.
    frame->InitialUpdateFrame(doc, TRUE);
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    if (CView* show = frame->GetActiveView()) show->SetFocus();
    return frame;
}
