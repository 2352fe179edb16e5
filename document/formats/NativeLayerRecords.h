// The shape records of one layer in a native drawing file: the one place where the file's layer
// data meets the shapes. Each shape writes its own records; the reader parses a layer's data from
// memory, distrusting every length and count, and refuses the whole layer (deleting what it had
// built) when a record runs past the data, a body is too short for its class, an identity
// repeats or a shape would own itself.
#pragma once

#include <cstdint>

class CLayer;
class DrawingFileContext;
class DrawingFileReader;

// Writes the records of the layer's shapes from the bottom-most to the top-most at the context's
// file position; answers how many were written.
int WriteNativeLayerRecords(DrawingFileContext& context, const CLayer& layer);
// Reads count records from the layer's data (after its count field) into the layer; false, with
// the layer emptied, when they cannot be read.
bool ReadNativeLayerRecords(DrawingFileReader& reader, CLayer& layer, const uint8_t* data, uint32_t length,
                            uint32_t count);
