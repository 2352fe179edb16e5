#pragma once
// OdR12EntityHeader: the header of the R12 entity being read or written, which the
// walk of a file fills (type, options, layer index, flags, extra flags, extended
// data, blocks, address) and the per-type routines read from and write into.

#include "db/core/OdDbObjectId.h"
#include "db/core/OdResBuf.h"
#include "runtime/OdArray.h"

struct OdR12EntityHeader {
    // Common-field flag bits.
    enum Flags : OdUInt8 {
        kHasColor = 0x01,
        kHasLinetype = 0x02,
        kHasElevation = 0x04,  // for types 1, 2, 21 and 22 from version 12: points without z
        kHasThickness = 0x08,
        kHasHandle = 0x20,
        kAttributesFollow = 0x80  // an INSERT followed by attributes
    };
    enum ExtraFlags : OdUInt8 { kHasPaperSpace = 0x04 };

    OdUInt8 type = 0;
    OdUInt16 options = 0;       // bit n: optional field n of the record is present
    OdInt16 layerIndex = 0;     // negative: layer "0"
    OdUInt8 flags = 0;
    double elevation = 0.0;     // the z of points stored as x, y
    OdUInt8 extraFlags = 0;
    OdUInt8 paperSpace = 0;
    double thickness = 0.0;
    OdBinaryData extendedData;  // raw R12 extended data; empty when none
    OdDbObjectId currentBlock;  // the block record that receives what is read
    OdDbObjectId paperSpaceBlock;
    OdUInt64 handle = 0;
    OdInt32 entityAddress = 0;  // file position of the entity (links viewports)
    bool complexPending = false;  // a SEQEND is still to come
};
