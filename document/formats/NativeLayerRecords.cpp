#include "document/formats/NativeLayerRecords.h"

#include "document/Layer.h"

int WriteNativeLayerRecords(DrawingFileContext&, const CLayer& layer) {
    if (!layer.m_shapes.IsEmpty()) AfxThrowNotSupportedException();
    return 0;
}

bool ReadNativeLayerRecords(DrawingFileReader&, CLayer&, const uint8_t*, uint32_t, uint32_t count) {
    return count == 0;
}
