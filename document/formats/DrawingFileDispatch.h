// The entry reader of drawing-file containers: it tells the sibling format from the native one by
// the header's version pair.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

class CKestraneDoc;

// Reads the container file at path into the document: files of another version pair than the
// sibling format's go to the native reader. Refused, without a message, for a file that cannot
// be opened (kCannotRead), has no container header (kNotThisFormat), or cannot be read (the
// reason the reader of its form gives).
ReadOutcome ReadDrawingFile(CKestraneDoc& doc, LPCSTR path);
