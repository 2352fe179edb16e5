// The drawing's two container forms as whole files: the native form written and read, the
// sibling form read (its writer is WriteSiblingFile), and the layers both forms read alike. A
// read fills a new document and is refused, without a message, for a file it cannot read or that
// is damaged; a native write replaces path only once complete and reports a failure (false); on
// an open file a write raises the file's exceptions.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

#include <cstdint>
#include <vector>

class CKestraneDoc;
class DrawingFileReader;
struct LayerElement;
enum class RecordForm : uint8_t;
struct FirstViewSettings;

bool WriteNativeDrawing(CKestraneDoc& doc, LPCSTR path);
void WriteNativeFile(CKestraneDoc& doc, CFile& file);
// The container readers. What the file holds of its first view comes back in firstView (when
// given) and is kept by the document for a save made while no window shows the drawing.
ReadOutcome ReadNativeFile(CKestraneDoc& doc, CFile& file, FirstViewSettings* firstView = nullptr);
// A refused read leaves no shape it made, and the palette, pattern and fill-item tables as they
// were.
ReadOutcome ReadSiblingFile(CKestraneDoc& doc, CFile& file, FirstViewSettings* firstView = nullptr);

// The layers of a drawing file (either form): layer i of the file refills layer i, new layers
// follow, layers beyond the file's go. Each element's data must lie in the file; active receives
// the element marked active (0 when none is). Refused when the file is.
ReadOutcome ReadLayerElements(CKestraneDoc& doc, DrawingFileReader& reader, CFile& file,
                              const std::vector<LayerElement>& elements, RecordForm form, int& active);
// The field names after the last layer's data, then the palette cut back to the standard colours,
// the active layer, and the views told of the new drawing. Refused, with the document as it was,
// when the field names are not there.
ReadOutcome FinishDrawingFileRead(CKestraneDoc& doc, CFile& file, const LayerElement& last, int active);
