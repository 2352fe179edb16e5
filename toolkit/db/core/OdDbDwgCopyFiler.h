#pragma once
// OdDbDwgCopyFiler: a filer that writes every value as its raw little-endian
// memory image into a stream and reads it back the same way. Ids are written as
// the in-memory stub references, so what it writes is meaningful only inside the
// running process. Reading past the end of the stream throws what the stream
// throws (OdError code 46 for the memory streams); a string whose stored count
// runs past the end is refused before anything is allocated for it.

#include "db/core/OdDbFiler.h"
#include "runtime/OdStreamBuf.h"

class OdDbDwgCopyFiler : public OdDbDwgFiler {
public:
    OdStreamBuf* stream() const { return m_pStream.get(); }

    // A 32-bit offset with the origin passed on to the stream; an offset outside the
    // 32-bit range throws OdError code 5.
    void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    OdUInt64 tell() const override;
    // The stream's length less its position.
    OdUInt64 readableBytes() const override;

    bool readBool() override;
    // A 16-bit character count n, then n UTF-16 code units; the text ends at the
    // first zero character.
    OdString readString() override;
    void readBytes(void* buffer, OdUInt32 numBytes) override;
    OdInt8 readInt8() override;
    OdUInt8 readUInt8() override;
    OdInt16 readInt16() override;
    OdInt32 readInt32() override;
    OdInt64 readInt64() override;
    OdUInt64 readIntPtr() override;
    double readDouble() override;
    OdDbHandle readHandle() override;
    OdDbObjectId readSoftOwnershipId() override;
    OdDbObjectId readHardOwnershipId() override;
    OdDbObjectId readSoftPointerId() override;
    OdDbObjectId readHardPointerId() override;
    OdGePoint2d readPoint2d() override;
    OdGePoint3d readPoint3d() override;
    OdGeVector2d readVector2d() override;
    OdGeVector3d readVector3d() override;
    OdGeScale3d readScale3d() override;

    void writeBool(bool value) override;
    // The low 16 bits of the length, then the code units.
    void writeString(const OdString& value) override;
    void writeBytes(const void* buffer, OdUInt32 numBytes) override;
    void writeInt8(OdInt8 value) override;
    void writeUInt8(OdUInt8 value) override;
    void writeInt16(OdInt16 value) override;
    void writeInt32(OdInt32 value) override;
    void writeInt64(OdInt64 value) override;
    void writeIntPtr(OdUInt64 value) override;
    void writeDouble(double value) override;
    void writeHandle(const OdDbHandle& value) override;
    void writeSoftOwnershipId(const OdDbObjectId& id) override;
    void writeHardOwnershipId(const OdDbObjectId& id) override;
    void writeSoftPointerId(const OdDbObjectId& id) override;
    void writeHardPointerId(const OdDbObjectId& id) override;
    void writePoint2d(const OdGePoint2d& value) override;
    void writePoint3d(const OdGePoint3d& value) override;
    void writeVector2d(const OdGeVector2d& value) override;
    void writeVector3d(const OdGeVector3d& value) override;
    void writeScale3d(const OdGeScale3d& value) override;

protected:
    void setStream(OdStreamBuf* pStream) { m_pStream = pStream; }

private:
    template <class T>
    T readRaw();
    template <class T>
    void writeRaw(const T& value);
    OdDbObjectId readId();
    void writeId(const OdDbObjectId& id);

    OdStreamBufPtr m_pStream;
};
