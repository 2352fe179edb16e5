#pragma once
// ProxyGraphicsStream: the stream the proxy-graphics decoder reads records from,
// over one flat byte buffer that the caller owns: the data, its size, the
// position (never above the size) and the database whose handles the stored ids
// are (not counted; may be null). Values are little endian.
//
// Every read checks the bytes left (size - position, in 64 bits) before it
// touches the buffer and throws OdError code 46 (eEndOfFile) when the value does
// not fit; a read that fails moves nothing. Seeks outside 0 .. size fail the
// same way.

#include "db/core/OdDbObjectId.h"
#include "runtime/OdStreamBuf.h"

class OdDbDatabase;

class ProxyGraphicsStream : public OdStreamBuf {
public:
    bool isEof() override { return m_nPosition >= m_nLength; }
    OdUInt64 tell() override { return m_nPosition; }
    OdUInt64 length() override { return m_nLength; }
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    void getBytes(void* buffer, OdUInt32 numBytes) override;

    OdUInt64 bytesLeft() const { return m_nPosition < m_nLength ? m_nLength - m_nPosition : 0; }

    // An 8-byte handle (low word first) as the id of the database's object: the
    // null id for handle 0, for a handle the database does not hold and without a
    // database. No stub is made.
    OdDbObjectId readObjectId();
    // 0 at the end of the stream (nothing read), else the next 32-bit value.
    OdInt32 readOptionalInt32();
    // n 16-bit values in place, padded to 4 bytes ((2n + 3) & ~3 bytes are taken):
    // a pointer into the buffer, at 2-byte alignment only when the buffer is.
    const OdUInt16* takeInt16Array(OdUInt32 n);

    OdUInt8* m_pData = nullptr;
    OdUInt64 m_nLength = 0;
    OdUInt64 m_nPosition = 0;
    OdDbDatabase* m_pDb = nullptr;
};
