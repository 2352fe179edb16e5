#pragma once
// 16-bit little-endian words inside packed extended-data and xrecord bytes, which keep the
// file's byte order whatever the machine's.

#include "runtime/OdaCommon.h"

inline OdUInt16 odLoadU16(const OdUInt8* p)
{
    return OdUInt16(p[0] | p[1] << 8);
}

inline void odStoreU16(OdUInt8* p, OdUInt32 v)
{
    p[0] = OdUInt8(v);
    p[1] = OdUInt8(v >> 8);
}
