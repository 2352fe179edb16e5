/*
 * Keeps extended data as blocks laid end to end in one byte array, each with a header (a stub
 * pointer, or a name with its 16-bit length), a 16-bit data size and the data. A block cursor
 * walks them: next() loads the block at the position and moves past it, while setAppData writes,
 * replaces or removes the block at the position. One header form holds for the whole buffer and is
 * chosen when data goes into an empty one. Conversion between the two encodings builds a second
 * buffer and takes it over at the end.
 */
#include "db/core/OdDbXDataBuffer.h"

#include "db/core/OdDbStub.h"
#include "db/core/OdLittleEndian16.h"
#include "db/iterators/OdXDataIteratorImpl.h"

#include <cstring>
#include <memory>

namespace {

constexpr OdUInt8 kXDataFreshByte = 0xCD;
constexpr OdUInt32 kXDataMaxBlockData = 0xFFFF;

// Checks that n bytes from offset lie within an array of length bytes (28 otherwise).
void xdataRequire(OdUInt64 offset, OdUInt64 n, OdUInt32 length)
{
    // The sum is made in 64 bits, so an offset near the 32-bit limit cannot wrap round and pass.
    if (offset + n > length)
        throw OdError_InvalidIndex();
}

// The iterator of an encoding; layers pass as handles, so no database is needed.
std::unique_ptr<OdXDataIteratorImpl> xdataIterator(bool older)
{
    std::unique_ptr<OdXDataIteratorImpl> pIter;
    if (older)
        pIter = std::make_unique<OdXDataIteratorImpl>();
    else
        pIter = std::make_unique<OdXDataR21IteratorImpl>();
    pIter->setLayerHandles(true);
    return pIter;
}

}  // namespace

// Size of the whole block with its header, or 0 at the end of the data. By name, a 5-byte name
// with 10 data bytes gives 5 + 10 + 4 = 19, the 4 being the two size fields.
OdUInt32 OdDbXDataBuffer::blockSize(OdUInt32 offset) const
{
    const OdUInt32 length = m_data.size();
    if (offset >= length)
        return 0;
    const OdUInt8* p = m_data.getPtr();
    if (m_appForm == kById) {
        xdataRequire(offset, kIdSize + 2, length);
        return odLoadU16(p + offset + kIdSize) + kIdSize + 2;
    }
    xdataRequire(offset, 2, length);
    const OdUInt32 nameLength = odLoadU16(p + offset);
    xdataRequire(OdUInt64(offset) + 2 + nameLength, 2, length);
    return nameLength + odLoadU16(p + offset + 2 + nameLength) + 4;
}

// Bytes are added or removed at the front of the block, so its old header and data no longer line
// up and the caller must write the block anew. Going from 19 to 25 inserts 6 bytes at offset;
// going back removes offset to offset + 5, as the end index is inclusive. At the end of the data
// the old size is 0, so a new block is appended.
OdUInt8* OdDbXDataBuffer::resizeBlock(OdUInt32 offset, OdUInt32 newSize)
{
    if (offset > m_data.size())
        return nullptr;
    const OdUInt32 oldSize = blockSize(offset);
    if (newSize > oldSize)
        m_data.insertAt(offset, newSize - oldSize, kXDataFreshByte);
    else if (newSize < oldSize)
        m_data.removeSubArray(offset, offset + (oldSize - newSize) - 1);
    return m_data.asArrayPtr() + offset;
}

void OdDbXDataBuffer::convert(bool older, OdDbDatabase* pDb)
{
    if ((m_bOlder != 0) == older)
        return;
    // Built apart from this buffer, so an exception part way leaves the original as it was.
    OdDbXDataBuffer target;
    target.m_appForm = m_appForm;
    target.m_bOlder = older ? 1 : 0;
    const std::unique_ptr<OdXDataIteratorImpl> pReader = xdataIterator(!older);
    const std::unique_ptr<OdXDataIteratorImpl> pWriter = xdataIterator(older);
    OdDbXDataBlock source(this);
    OdDbXDataBlock sink(&target);
    while (source.next()) {
        OdBinaryData in = source.dataCopy();
        OdBinaryData out;
        pReader->setData(&in);
        pWriter->setData(&out);
        while (!pReader->atEnd())
            pWriter->writeResBuf(pReader->readResBuf(pDb).get(), pDb);
        // A block's size field has 16 bits: a block that outgrows it cannot be kept.
        if (out.size() > kXDataMaxBlockData)
            throw OdError(eInvalidInput);
        // A size of 0 would ask setAppData for a removal, so a block with no output is left out.
        // The sink moves on after each write, which keeps the blocks in source order.
        if (!out.isEmpty())
            sink.setAppData(source.app(), OdUInt16(out.size()), out.getPtr(), pDb);
    }
    assign(target);
}

void OdDbXDataBuffer::assign(const OdDbXDataBuffer& other)
{
    m_data = other.m_data;
    m_appForm = other.m_appForm;
    m_bOlder = other.m_bOlder;
}

bool OdDbXDataBlock::next()
{
    if (!m_pBuffer || m_nPosition >= m_pBuffer->m_data.size())
        return false;
    const OdUInt32 length = m_pBuffer->m_data.size();
    const OdUInt8* p = m_pBuffer->m_data.getPtr();
    OdUInt64 at = m_nPosition;
    if (m_pBuffer->m_appForm == OdDbXDataBuffer::kById) {
        xdataRequire(at, OdDbXDataBuffer::kIdSize + 2, length);
        OdDbStub* pStub = nullptr;
        // Blocks follow one another without padding, so the pointer may be unaligned and is copied
        // out byte by byte.
        std::memcpy(static_cast<void*>(&pStub), p + at, sizeof pStub);
        m_app = OdDbRegAppRef(OdDbObjectId(pStub));
        at += OdDbXDataBuffer::kIdSize;
    } else {
        xdataRequire(at, 2, length);
        const OdUInt32 nameLength = odLoadU16(p + at);
        // Covers the name and the two-byte data size after it, which is read next.
        xdataRequire(at + 2, nameLength + 2, length);
        m_app = OdDbRegAppRef(
            OdString(OdAnsiString(reinterpret_cast<const char*>(p + at + 2), int(nameLength), kOdStringNarrowCodePage)));
        at += 2 + nameLength;
    }
    const OdUInt16 dataSize = odLoadU16(p + at);
    at += 2;
    xdataRequire(at, dataSize, length);
    m_nDataSize = dataSize;
    // Points into the buffer and holds only until its bytes move; dataCopy gives bytes that
    // outlast that.
    m_pData = p + at;
    // The position is now past this block, so a setAppData called next acts on the following
    // block, not on the one just read.
    m_nPosition = OdUInt32(at + dataSize);
    return true;
}

OdBinaryData OdDbXDataBlock::dataCopy() const
{
    OdBinaryData copy;
    if (m_nDataSize != 0)
        copy.insertRange(0, m_pData, m_pData + m_nDataSize);
    return copy;
}

OdUInt8* OdDbXDataBlock::setAppData(OdDbRegAppRef& app, OdUInt16 dataSize, const OdUInt8* pData, OdDbDatabase* pDb)
{
    if (!m_pBuffer)
        throw OdError(eInvalidInput);
    OdDbXDataBuffer& buffer = *m_pBuffer;
    if (dataSize == 0) {
        // The position stays, and the block after the removed one, if there is one, now begins
        // there.
        const OdUInt32 size = buffer.blockSize(m_nPosition);
        if (size != 0)
            buffer.m_data.removeSubArray(m_nPosition, m_nPosition + size - 1);
        return nullptr;
    }
    // An empty buffer takes its header form from pDb, whatever form was set before; this also
    // decides the form of the target in convert.
    if (buffer.m_data.isEmpty())
        buffer.m_appForm = pDb ? OdDbXDataBuffer::kById : OdDbXDataBuffer::kByName;

    // Everything that can fail is worked out before the buffer changes.
    OdDbStub* pStub = nullptr;
    OdAnsiString name;
    OdUInt32 headerSize;
    if (buffer.m_appForm == OdDbXDataBuffer::kById) {
        pStub = app.id(pDb).stub();
        if (!pStub)
            throw OdError(eUnknownApplication);
        headerSize = OdDbXDataBuffer::kIdSize + 2;
    } else {
        const OdString text = app.name();
        if (text.isEmpty())
            throw OdError(eUnknownApplication);
        name = OdAnsiString(text, kOdStringNarrowCodePage);
        if (OdUInt32(name.getLength()) > 0xFFFF)
            throw OdError(eInvalidInput);
        headerSize = OdUInt32(name.getLength()) + 4;
    }
    OdBinaryData keep;  // pData may point into this buffer
    if (pData)
        keep.insertRange(0, pData, pData + dataSize);

    // The block at the position is replaced whichever application it belongs to; at the end of the
    // data a new one is added.
    OdUInt8* p = buffer.resizeBlock(m_nPosition, headerSize + dataSize);
    if (!p)
        throw OdError_InvalidIndex();
    if (pStub) {
        std::memcpy(p, static_cast<const void*>(&pStub), sizeof pStub);
        p += OdDbXDataBuffer::kIdSize;
    } else {
        odStoreU16(p, OdUInt32(name.getLength()));
        std::memcpy(p + 2, name.c_str(), std::size_t(name.getLength()));
        p += 2 + name.getLength();
    }
    odStoreU16(p, dataSize);
    p += 2;
    // Without pData the caller fills the data bytes through the returned pointer.
    if (pData)
        std::memcpy(p, keep.getPtr(), dataSize);
    // The cursor ends as if next() had just read the new block.
    m_nPosition += headerSize + dataSize;
    m_app = app;
    m_nDataSize = dataSize;
    m_pData = p;
    return p;
}
