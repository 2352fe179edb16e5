// Writing a drawing as a sibling drawing (.bvx): the 506-byte header, each layer's shape records
// (written by the shapes), the field-name block, the bitmaps' pixel blocks, then the resources
// "BITL" 0 (with bitmaps only), "LAYI" 0, "DASH" 128, "FNUS" 1, "pltt" 128, "PATL" 128 with its
// "ppat" resources and "PLDT" 128, "VIEW" 1 (with saved views only) and each report's resources,
// and the trailer.
//
// What the format cannot hold is lost in the file: opacity, gradients and pattern items beyond
// the standard patterns (written as colours), field name 1, vertex links, a custom scale (the file
// names the first table scale not larger than it). The document is left as it was, but that its
// palette is cut back to the 83 standard colours.
#pragma once

#include <afxwin.h>

class CKestraneDoc;

// Writes the drawing to path through a new file that takes the old one's place only when whole.
// False after reporting the failure ("Failed to save document.", or the file exception's own
// message), with no file of the new content left behind.
bool WriteSiblingDrawing(CKestraneDoc& doc, LPCSTR path);

// The drawing at the file's position; failures raise the file's (or the framework's) exceptions.
void WriteSiblingFile(CKestraneDoc& doc, CFile& file);
