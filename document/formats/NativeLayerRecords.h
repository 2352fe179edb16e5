// The shape records of one layer in a drawing file of either form: the one place where the file's
// layer data meets the shapes. Each shape writes its own records; the reader parses a layer's
// data from memory, distrusting every length and count. A native layer is refused whole
// (deleting what it had built) when a record runs past the data, a body is too short for its
// class, an identity repeats or a shape would own itself; a sibling layer skips such records and
// ends where its data is cut.
#pragma once

#include "document/formats/ReadOutcome.h"
#include "shapes/ShapeRecordTypes.h"

#include <cstdint>

class CLayer;
class DrawingFileContext;
class DrawingFileReader;

// Writes the records of the layer's shapes from the bottom-most to the top-most at the context's
// file position; answers how many were written.
int WriteNativeLayerRecords(DrawingFileContext& context, const CLayer& layer);
// Reads count records of the given form from the layer's data (after its count field) into the
// layer; refused as damaged, with the layer emptied, when the file is refused.
ReadOutcome ReadNativeLayerRecords(DrawingFileReader& reader, CLayer& layer, const uint8_t* data, uint32_t length,
                                   uint32_t count, RecordForm form = RecordForm::kNative);
