/*
 * Writes and reads the attributes of parallel lines in one field order, which both operators must
 * keep alike.
 */
#include "shapes/ParallelModel.h"

#include <utility>

CArchive& AFXAPI operator<<(CArchive& ar, const ParallelModel& parallel) {
    ar << parallel.alignment << parallel.endCaps << parallel.joints;
    ar << parallel.fill;
    ar << parallel.width;
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, ParallelModel& parallel) {
    // Everything is read into locals first, so an archive exception leaves the target as it was.
    int16_t alignment = 0, endCaps = 0, joints = 0;
    ar >> alignment >> endCaps >> joints;
    FillModel fill;
    ar >> fill;
    int32_t width = 0;
    ar >> width;
    parallel.alignment = alignment;
    parallel.endCaps = endCaps;
    parallel.joints = joints;
    parallel.fill = std::move(fill);
    parallel.width = width;
    return ar;
}
