#pragma once
// OdDbXDataBuffer: an object's extended data, one byte array of blocks, one block per
// registered application, in the order written. Each block is
//   id form (application form 1):   the application's stub pointer (pointer width, in
//                                    memory only), a 16-bit data size, the data;
//   name form (application form 0): a 16-bit name length n, the name's n narrow bytes
//                                    (code page 45), a 16-bit data size, the data.
// Sizes are little-endian. The form is fixed by the first block written into an empty
// buffer: the id form when a database is given, else the name form. The items inside a
// block's data are in the older (pre-R21) or the newer (R21) encoding of the
// extended-data iterators, as the older-encoding flag says.
//
// Every stored size is checked against the bytes left before anything is read: a block
// header or data that runs past the array throws OdError_InvalidIndex (28).
//
// OdDbXDataBlock walks the blocks from a running position, reading one at a time or
// writing one application's data there.

#include "db/core/OdResBuf.h"
#include "db/objects/OdDbRegAppRef.h"

#include <cstddef>

class OdDbDatabase;

class OdDbXDataBuffer {
public:
    enum AppForm : OdUInt8 { kByName = 0, kById = 1 };

    // Bytes of the id form's application reference.
    static constexpr OdUInt32 kIdSize = sizeof(void*);

    bool isEmpty() const { return m_data.isEmpty(); }
    // The bytes the block at the offset occupies, header included; 0 when there is no
    // block there. A name known only by id is read from its record.
    OdUInt32 blockSize(OdUInt32 offset) const;
    // Makes the block at the offset occupy newSize bytes: grows it by inserting 0xCD
    // bytes at its start, or shrinks it by erasing bytes from its start; the caller
    // rewrites the whole block. The block's address; null past the end.
    OdUInt8* resizeBlock(OdUInt32 offset, OdUInt32 newSize);

    // Converts every item to the older (older true) or the newer encoding. The new data is
    // built aside: a block that does not convert (67, 28, 5, 9) leaves the buffer as it was.
    void convert(bool older, OdDbDatabase* pDb);
    // Shares the other buffer's data, with both flags.
    void assign(const OdDbXDataBuffer& other);

    OdBinaryData m_data;
    OdUInt8 m_appForm = kByName;
    OdUInt8 m_bOlder = 0;
};

class OdDbXDataBlock {
public:
    explicit OdDbXDataBlock(OdDbXDataBuffer* pBuffer, OdUInt32 position = 0)
        : m_pBuffer(pBuffer), m_nPosition(position)
    {
    }

    OdUInt32 position() const { return m_nPosition; }

    // Reads the block at the position and moves past it; false at the end (or without a
    // buffer). 28 when its header or data runs past the array.
    bool next();
    OdDbRegAppRef& app() { return m_app; }
    OdUInt16 dataSize() const { return m_nDataSize; }
    // The current block's data, valid until the buffer changes.
    const OdUInt8* data() const { return m_pData; }
    // The current block's data as an array of its own.
    OdBinaryData dataCopy() const;

    // Writes one application's block at the position and moves past it, replacing the
    // block there (when the position holds one). A data size of 0 removes that block and
    // writes nothing. The id form resolves a name through pDb; an application that cannot
    // be named (an empty name, an unresolved id) throws OdError 126; a name whose narrow
    // form exceeds 65,535 bytes throws 5. pData null leaves the data bytes for the caller:
    // their address is given.
    OdUInt8* setAppData(OdDbRegAppRef& app, OdUInt16 dataSize, const OdUInt8* pData, OdDbDatabase* pDb);

private:
    OdDbXDataBuffer* m_pBuffer;
    OdUInt32 m_nPosition;
    OdDbRegAppRef m_app{OdString()};
    OdUInt16 m_nDataSize = 0;
    const OdUInt8* m_pData = nullptr;
};
