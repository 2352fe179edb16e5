// The geometry player on arbitrary bytes: the input is the stream, played to its end into a
// recorder, which reads every array it is handed and follows no reference. A refused record (an
// OdError) is an accepted end; whatever was delivered before it is recorded again and must play
// back from the copy without reading past what was written.
//
// An input whose first byte has bit 0x80 set is a compound linetype symbol's stream instead (the
// rest of the input), replayed through the symbol replay, which reads its polyline and trait
// records itself; bits 0x1 and 0x2 of that byte are the replay's colour and lineweight switches.
#include "gi/linetype/OdGiDgSymContainer.h"
#include "gi/record/OdGiGeometryRecorder.h"
#include "runtime/OdError.h"

#include <cstddef>
#include <cstdint>

namespace {

void replaySymbol(const uint8_t* data, size_t size)
{
    const bool applyColours = (data[0] & 0x1) != 0;
    const bool applyLineWeight = (data[0] & 0x2) != 0;
    OdGiDgSymContainer source;
    if (size > 1)
        source.putBytes(data + 1, OdUInt32(size - 1));
    OdGiDgSymContainer copy;
    try {
        source.replay(copy, nullptr, applyColours, applyLineWeight);
    } catch (const OdError&) {
    }
    OdGiDgSymContainer again;
    try {
        copy.replay(again, nullptr, applyColours, applyLineWeight);
    } catch (const OdError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    if (size > 0 && (data[0] & 0x80)) {
        replaySymbol(data, size);
        return 0;
    }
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
