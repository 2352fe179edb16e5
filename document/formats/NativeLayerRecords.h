// The shape records of one layer in a native drawing file: the one place where the file's layer
// data meets the shapes. Shapes have no native records yet, so a layer that holds shapes cannot
// be written (the save fails with the framework's not-supported exception rather than dropping
// them) and a layer whose data holds records cannot be read.
#pragma once

#include <cstdint>

class CLayer;
class DrawingFileContext;
class DrawingFileReader;

// Writes the records of the layer's shapes from the bottom-most to the top-most at the context's
// file position; answers how many were written.
int WriteNativeLayerRecords(DrawingFileContext& context, const CLayer& layer);
// Reads count records from the layer's data (after its count field) into the layer; false when
// they cannot be read.
bool ReadNativeLayerRecords(DrawingFileReader& reader, CLayer& layer, const uint8_t* data, uint32_t length,
                            uint32_t count);
