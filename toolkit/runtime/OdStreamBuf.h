#pragma once

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"
#include "runtime/OdaCommon.h"

namespace OdDb {
// Origins of OdStreamBuf::seek.
enum FilerSeekType {
    kSeekFromStart = 0,
    kSeekFromCurrent = 1,
    kSeekFromEnd = 2  // honoured by the concrete streams that support it
};
}  // namespace OdDb

// The toolkit's abstract byte stream with 64-bit positions. A concrete stream
// overrides at least length, seek, getBytes and putBytes (and truncate when it
// can shorten itself); the other operations work through them. Every
// operation a stream does not provide throws OdError code 4 (eNotApplicable).
// Reference counting is left to the concrete stream.
class OdStreamBuf : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdStreamBuf);

public:
    // The empty string.
    virtual OdString fileName();
    // True when tell() is at or beyond length().
    virtual bool isEof();
    // The current position: seek(0, kSeekFromCurrent).
    virtual OdUInt64 tell();
    virtual OdUInt64 length();
    // Cuts the stream at the current position.
    virtual void truncate();
    // seek(0, kSeekFromStart).
    virtual void rewind();
    // Moves the position and returns the new one.
    virtual OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType);
    // One byte through getBytes.
    virtual OdUInt8 getByte();
    virtual void getBytes(void* buffer, OdUInt32 numBytes);
    // One byte through putBytes.
    virtual void putByte(OdUInt8 value);
    virtual void putBytes(const void* buffer, OdUInt32 numBytes);
    // Copies the bytes from sourceStart to sourceEnd of this stream into the
    // destination at its position, in chunks of at most 4096 bytes through one
    // buffer; with both bounds 0 it copies from the current position to the end.
    virtual void copyDataTo(OdStreamBuf* pDestination, OdUInt64 sourceStart = 0, OdUInt64 sourceEnd = 0);
    // 0; concrete streams give the flags their own meaning.
    virtual OdUInt32 streamFlags();
};

typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;
