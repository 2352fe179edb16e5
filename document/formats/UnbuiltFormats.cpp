/*
 * Turns the save into a failure report by the document, with no exception to explain it.
 */
#include "document/formats/UnbuiltFormats.h"

#include "document/KestraneDoc.h"

#include <afxres.h>

bool WriteSiblingDrawing(CKestraneDoc& doc, LPCSTR path) {
    doc.ReportSaveLoadException(path, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return false;
}
