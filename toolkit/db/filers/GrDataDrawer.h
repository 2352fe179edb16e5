#pragma once
// GrDataDrawer: the reader state of a proxy-graphics decoding, shared by the
// record handlers (GrDataHandlers.h), and the flat stream it reads.
//
// The stream is little endian; every field takes a multiple of 4 bytes: 32-bit
// integers, doubles (8), points and vectors (24), 2D ones (16), matrices (128,
// row by row); arrays of 16-bit values are padded to 4 bytes; a narrow string
// is its bytes, a 0 and padding to 4 ((length + 4) & ~3 bytes); a wide string is
// UTF-16 units, a 0 unit and padding ((2 x length + 5) & ~3 bytes).
//
// Every read checks what is left before the stream's length (which the record
// loop sets to the end of the record being decoded) and throws OdError code 46
// (eEndOfFile) when the field does not fit; counts are checked against the bytes
// left, in 64-bit arithmetic, before anything is sized. A double whose exponent
// bits are all 0 or all 1 (zero, denormal, infinity, NaN) reads as 0.0 and is
// overwritten with 0.0 in the buffer, which must therefore be writable. Values
// are copied out of the buffer, which holds them at 4-byte alignment only.

#include "db/core/OdDbObjectId.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdRxObjectImpl.h"
#include "db/filers/ProxyGraphicsStream.h"

#include <string_view>
#include <vector>

class OdDbDatabase;

class GrDataDrawer {
public:
    // Reads length bytes at pData (kept by the caller) with the tables of pDb.
    GrDataDrawer(OdUInt8* pData, OdUInt64 length, OdDbDatabase* pDb);
    GrDataDrawer(const GrDataDrawer&) = delete;
    GrDataDrawer& operator=(const GrDataDrawer&) = delete;

    OdStaticRxObject<ProxyGraphicsStream> m_stream;
    OdDbDatabase* m_pDb;
    OdInt32 m_reserved = 0;
    // The code of the record being decoded.
    OdInt32 m_opCode = 0;
    // Model transforms pushed and not yet popped.
    OdInt32 m_pushCount = 0;
    // Room for the points of one record, kept from record to record.
    std::vector<OdGePoint3d> m_points;

    OdUInt64 bytesLeft() const { return m_stream.bytesLeft(); }
    // Code 46 unless bytes are left.
    void require(OdUInt64 bytes) const;
    // count as a size, when it is not negative and count x bytesEach bytes are left
    // (else code 46).
    OdUInt32 checkedCount(OdInt64 count, OdUInt64 bytesEach) const;
    void skip(OdUInt64 bytes);

    OdInt32 readInt32();
    OdUInt8 readByte();
    OdUInt64 readUInt64();
    double readDouble();
    OdGePoint3d readPoint3d();
    OdGeVector3d readVector3d();
    OdGeVector2d readVector2d();
    OdGeMatrix3d readMatrix();
    // n items, replacing what out held (n is checked first).
    void readDoubles(OdUInt32 n, std::vector<double>& out);
    void readPoints2d(OdUInt32 n, std::vector<OdGePoint2d>& out);
    void readPoints3d(OdUInt32 n, std::vector<OdGePoint3d>& out);
    void readVectors3d(OdUInt32 n, std::vector<OdGeVector3d>& out);
    void readInt16Array(OdUInt32 n, std::vector<OdUInt16>& out);
    void readInt32Array(OdUInt32 n, std::vector<OdInt32>& out);
    // The bytes of a narrow string up to its terminator (which must lie within
    // the stream: code 46 otherwise), the position moved past its padding.
    std::string_view readNarrowBytes();
    // A wide string likewise.
    OdString readWideString();

private:
    OdUInt8* at() const { return m_stream.m_pData + m_stream.m_nPosition; }
    // Reads and sanitises the double at p (in the buffer).
    static double takeDouble(OdUInt8* p);
    // n points or vectors of three doubles each.
    template <class TTriple>
    void readTriples(OdUInt32 n, std::vector<TTriple>& out);
};
