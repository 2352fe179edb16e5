// The geometry player on arbitrary bytes: the input is the stream, played to its end into a
// recorder, which reads every array it is handed and follows no reference. A refused record (an
// OdError) is an accepted end; whatever was delivered before it is recorded again and must play
// back from the copy without reading past what was written.
#include "gi/record/OdGiGeometryRecorder.h"
#include "runtime/OdError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    OdBlob source;
    source.putBytes(data, OdUInt32(size));
    source.seek(0, OdDb::kSeekFromStart);
    OdGiGeometryRecorder copy;
    try {
        OdGiGeometryRecorder::playUntil(source, copy, OdUInt32(size));
    } catch (const OdError&) {
    }
    const OdUInt32 end = OdUInt32(copy.tell());
    copy.seek(0, OdDb::kSeekFromStart);
    OdGiGeometryRecorder again;
    try {
        OdGiGeometryRecorder::playUntil(copy, again, end);
    } catch (const OdError&) {
    }
    return 0;
}
