// The entry reader of drawing-file containers: it tells the sibling format from the native one by
// the header's version pair.
#pragma once

#include <afxwin.h>

class CKestraneDoc;

// Reads the container file at path into the document: files of another version pair than the
// sibling format's go to the native reader. False, without a message, for a file that cannot be
// opened, has no container signature, or cannot be read.
bool ReadDrawingFile(CKestraneDoc& doc, LPCSTR path);
