// The sibling product's drawings (written): the writer is not part of the program yet. It fails
// the way its caller reports (Save As shows "Failed to save document.") and writes nothing.
#pragma once

#include <afxwin.h>

class CKestraneDoc;

// Writes the drawing as a sibling drawing (.bvx); false after reporting the failed save.
bool WriteSiblingDrawing(CKestraneDoc& doc, LPCSTR path);
