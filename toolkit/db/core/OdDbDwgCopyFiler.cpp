#include "db/core/OdDbDwgCopyFiler.h"

#include "runtime/OdError.h"

#include <cstring>
#include <vector>

template <class T>
T OdDbDwgCopyFiler::readRaw()
{
    T value;
    m_pStream->getBytes(&value, sizeof(T));
    return value;
}

template <class T>
void OdDbDwgCopyFiler::writeRaw(const T& value)
{
    m_pStream->putBytes(&value, sizeof(T));
}

void OdDbDwgCopyFiler::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    // Filer offsets are 32-bit; a larger one is refused rather than cut to its low
    // bits, which would land somewhere else in the stream.
    if (offset != OdInt64(OdInt32(offset)))
        throw OdError(eInvalidInput);
    m_pStream->seek(offset, seekType);
}

OdUInt64 OdDbDwgCopyFiler::tell() const
{
    return m_pStream->tell();
}

bool OdDbDwgCopyFiler::readBool()
{
    return m_pStream->getByte() != 0;
}

OdUInt64 OdDbDwgCopyFiler::readableBytes() const
{
    const OdUInt64 length = m_pStream->length();
    const OdUInt64 position = m_pStream->tell();
    return position < length ? length - position : 0;
}

OdString OdDbDwgCopyFiler::readString()
{
    const OdUInt16 nChars = readRaw<OdUInt16>();
    if (nChars == 0)
        return OdString();
    // A count that runs past the end is refused before the text is allocated.
    if (readableBytes() < OdUInt64(nChars) * 2)
        throw OdError(eEndOfFile);
    std::vector<OdChar> text(nChars + 1u, 0);
    m_pStream->getBytes(text.data(), OdUInt32(nChars) * 2);
    return OdString(text.data());  // ends at the first zero character
}

void OdDbDwgCopyFiler::readBytes(void* buffer, OdUInt32 numBytes)
{
    m_pStream->getBytes(buffer, numBytes);
}

OdInt8 OdDbDwgCopyFiler::readInt8()
{
    return OdInt8(m_pStream->getByte());
}

OdUInt8 OdDbDwgCopyFiler::readUInt8()
{
    return m_pStream->getByte();
}

OdInt16 OdDbDwgCopyFiler::readInt16()
{
    return readRaw<OdInt16>();
}

OdInt32 OdDbDwgCopyFiler::readInt32()
{
    return readRaw<OdInt32>();
}

OdInt64 OdDbDwgCopyFiler::readInt64()
{
    return readRaw<OdInt64>();
}

OdUInt64 OdDbDwgCopyFiler::readIntPtr()
{
    return readRaw<OdUInt64>();
}

double OdDbDwgCopyFiler::readDouble()
{
    return readRaw<double>();
}

OdDbHandle OdDbDwgCopyFiler::readHandle()
{
    return readRaw<OdUInt64>();
}

OdDbObjectId OdDbDwgCopyFiler::readId()
{
    return reinterpret_cast<OdDbStub*>(readRaw<std::uintptr_t>());
}

OdDbObjectId OdDbDwgCopyFiler::readSoftOwnershipId()
{
    return readId();
}

OdDbObjectId OdDbDwgCopyFiler::readHardOwnershipId()
{
    return readId();
}

OdDbObjectId OdDbDwgCopyFiler::readSoftPointerId()
{
    return readId();
}

OdDbObjectId OdDbDwgCopyFiler::readHardPointerId()
{
    return readId();
}

OdGePoint2d OdDbDwgCopyFiler::readPoint2d()
{
    const double x = readDouble();
    return OdGePoint2d(x, readDouble());
}

OdGePoint3d OdDbDwgCopyFiler::readPoint3d()
{
    const double x = readDouble();
    const double y = readDouble();
    return OdGePoint3d(x, y, readDouble());
}

OdGeVector2d OdDbDwgCopyFiler::readVector2d()
{
    const OdGePoint2d p = readPoint2d();
    return OdGeVector2d(p.x, p.y);
}

OdGeVector3d OdDbDwgCopyFiler::readVector3d()
{
    const OdGePoint3d p = readPoint3d();
    return OdGeVector3d(p.x, p.y, p.z);
}

OdGeScale3d OdDbDwgCopyFiler::readScale3d()
{
    OdGeScale3d scale(1.0, 1.0, 1.0);
    const OdGePoint3d p = readPoint3d();
    scale.sx = p.x;
    scale.sy = p.y;
    scale.sz = p.z;
    return scale;
}

void OdDbDwgCopyFiler::writeBool(bool value)
{
    m_pStream->putByte(value ? 1 : 0);
}

void OdDbDwgCopyFiler::writeString(const OdString& value)
{
    const OdUInt16 nChars = OdUInt16(value.getLength());
    writeRaw(nChars);
    m_pStream->putBytes(value.c_str(), OdUInt32(nChars) * 2);
}

void OdDbDwgCopyFiler::writeBytes(const void* buffer, OdUInt32 numBytes)
{
    m_pStream->putBytes(buffer, numBytes);
}

void OdDbDwgCopyFiler::writeInt8(OdInt8 value)
{
    m_pStream->putByte(OdUInt8(value));
}

void OdDbDwgCopyFiler::writeUInt8(OdUInt8 value)
{
    m_pStream->putByte(value);
}

void OdDbDwgCopyFiler::writeInt16(OdInt16 value)
{
    writeRaw(value);
}

void OdDbDwgCopyFiler::writeInt32(OdInt32 value)
{
    writeRaw(value);
}

void OdDbDwgCopyFiler::writeInt64(OdInt64 value)
{
    writeRaw(value);
}

void OdDbDwgCopyFiler::writeIntPtr(OdUInt64 value)
{
    writeRaw(value);
}

void OdDbDwgCopyFiler::writeDouble(double value)
{
    writeRaw(value);
}

void OdDbDwgCopyFiler::writeHandle(const OdDbHandle& value)
{
    writeRaw(OdUInt64(value));
}

void OdDbDwgCopyFiler::writeId(const OdDbObjectId& id)
{
    writeRaw(reinterpret_cast<std::uintptr_t>(id.stub()));
}

void OdDbDwgCopyFiler::writeSoftOwnershipId(const OdDbObjectId& id)
{
    writeId(id);
}

void OdDbDwgCopyFiler::writeHardOwnershipId(const OdDbObjectId& id)
{
    writeId(id);
}

void OdDbDwgCopyFiler::writeSoftPointerId(const OdDbObjectId& id)
{
    writeId(id);
}

void OdDbDwgCopyFiler::writeHardPointerId(const OdDbObjectId& id)
{
    writeId(id);
}

void OdDbDwgCopyFiler::writePoint2d(const OdGePoint2d& value)
{
    writeDouble(value.x);
    writeDouble(value.y);
}

void OdDbDwgCopyFiler::writePoint3d(const OdGePoint3d& value)
{
    writeDouble(value.x);
    writeDouble(value.y);
    writeDouble(value.z);
}

void OdDbDwgCopyFiler::writeVector2d(const OdGeVector2d& value)
{
    writePoint2d(OdGePoint2d(value.x, value.y));
}

void OdDbDwgCopyFiler::writeVector3d(const OdGeVector3d& value)
{
    writePoint3d(OdGePoint3d(value.x, value.y, value.z));
}

void OdDbDwgCopyFiler::writeScale3d(const OdGeScale3d& value)
{
    writePoint3d(OdGePoint3d(value.sx, value.sy, value.sz));
}
