/*
 * Copies the settings read from a drawing's header into the document, one edit per group of
 * settings, each passed kUnmarked. Page and printer paper go first, then scale and units, the one
 * step whose refusal ends the work. Views hear of the new drawing size once that has succeeded,
 * and the dimension, print, display, zoom and angle snap settings follow. Apart from the paper
 * size, values are not range checked here, so callers must do that beforehand.
 */
#include "document/formats/StoredHeaderSettings.h"

#include "document/EditValue.h"
#include "document/KestraneDoc.h"
#include "document/Zoom.h"

bool ApplyStoredHeaderSettings(CKestraneDoc& doc, const StoredHeaderSettings& stored) {
    constexpr CKestraneDoc::Marking kRead = CKestraneDoc::kUnmarked;
    EditValue(
        doc,
        [&](PageSetup& page) {
            page.m_pageSize = stored.pageSize;
            page.m_pageCount = stored.pageCount;
        },
        kRead);
    doc.EditPrinterSettings(
        [&](CPrinterSettings& printer) {
            if (stored.paper.cx > 0 && stored.paper.cy > 0) {
                // Points become tenths of a millimetre, rounded by MulDiv: 612 by 792 points gives
                // 2159 by 2794.
                printer.SetCustomPaperSize(static_cast<short>(::MulDiv(stored.paper.cx, 254, 72)),
                                           static_cast<short>(::MulDiv(stored.paper.cy, 254, 72)));
            }
            // A value of 1 gives landscape; 0, 2 and 3 give portrait.
            printer.SetOrientation(stored.orientation == 0 || (stored.orientation & 2) != 0
                                       ? CPrinterSettings::kPortrait
                                       : CPrinterSettings::kLandscape);
        },
        kRead);
    // On refusal the page and printer edits above are already made, while the dimension, display
    // and zoom settings are untouched.
    if (!doc.SetScaleAndUnits(stored.units)) return false;
    doc.UpdateAllViews(nullptr, kHintDrawingSize, nullptr);

    EditValue(
        doc,
        [&](DimensionSettings& dims) {
            FileRecordToDimStandard(stored.standard, dims.m_dimStandard);
            for (int i = 0; i < 3; ++i) FileRecordToDimFormat(stored.formats[i], dims.m_dimFormats[i]);
        },
        kRead);
    EditValue(
        doc,
        [&](PageSetup& printing) {
            // This bit is stored inverted: flags of 0 give across, flags of 1 give down first.
            printing.m_pageOrderAcross = (stored.printFlags & 1) == 0 ? 1 : 0;
            printing.m_printRegistrationMarks = (stored.printFlags & 2) != 0 ? 1 : 0;
            printing.m_printLastPageFirst = (stored.printFlags & 4) != 0 ? 1 : 0;
        },
        kRead);
    EditValue(
        doc,
        [&](DisplaySettings& display) {
            display.m_zeroPoint = stored.zeroPoint;
            // The file stores whether the grid shows, the document whether it is hidden, so the
            // sense flips.
            display.m_hideGridLines = stored.gridShown == 0 ? 1 : 0;
            display.m_hideText = stored.hideText != 0 ? 1 : 0;
            display.m_showRulers = stored.showRulers != 0 ? 1 : 0;
            display.m_snapToObject = stored.snapToObject != 0 ? 1 : 0;
            display.m_standardRulers = stored.standardRulers != 0 ? 1 : 0;
            display.m_hidePageBreaks = stored.hidePageBreaks != 0 ? 1 : 0;
        },
        kRead);
    EditValue(
        doc,
        [&](ZoomState& zoom) {
            zoom.m_prevScrollPos = stored.prevScroll;
            DecodeZoom(stored.zoom, zoom.m_zoomShift, zoom.m_zoomFactor);
            DecodeZoom(stored.prevZoom, zoom.m_prevZoomShift, zoom.m_prevZoomFactor);
        },
        kRead);
    EditValue(
        doc, [&](UnitsSettings& units) { units.m_angleSnap.SetDivisions(stored.snapSteps); }, kRead);
    return true;
}
