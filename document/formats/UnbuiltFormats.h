// The file formats the program opens or writes through other readers and writers than its own
// drawing files: the sibling product's drawings (written) and Tolvane drawings (read). Their
// readers and writers are not part of the program yet: each fails the way its
// caller reports (Save As shows "Failed to save document."; the open command shows its own
// message) and neither reads nor writes a byte. CKestraneDoc::ReadOldestDrawing is of the same
// kind.
#pragma once

#include <afxwin.h>

class CKestraneDoc;

// Writes the drawing as a sibling drawing (.bvx); false after reporting the failed save.
bool WriteSiblingDrawing(CKestraneDoc& doc, LPCSTR path);
