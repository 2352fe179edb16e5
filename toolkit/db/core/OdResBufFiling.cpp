/*
 * Stores one result buffer through a DWG filer and builds it again from there. The 16-bit group
 * code comes first, and its type class selects the form of the value, so the two switches must
 * stay matched case by case; a value read in another form than it was written would shift all that
 * follows. The link to the next buffer is not filed, so walking a chain is left to the caller.
 */
#include "db/core/OdResBufFiling.h"

#include "db/core/OdDbFiler.h"
#include "runtime/OdError.h"

#include <algorithm>

namespace {

constexpr int kColorCode = 5011;

// The range also spans -4, -2, -1 and 0, which have a type class. The reader asks only about codes
// without one, so in effect this lets -6, -5 and -3 through.
bool isValuelessCode(int code)
{
    return code >= -6 && code <= 0;
}

// Reads the chunk in steps, so that a filer that cannot tell its size still
// holds the bytes before they are allocated for.
OdBinaryData readChunk(OdDbDwgFiler* pFiler)
{
    const OdInt32 stored = pFiler->readInt32();
    // The sign is tested apart because the cast would turn -1 into the largest 64-bit value, which
    // a filer without a known size might not reject.
    if (stored < 0 || OdUInt64(stored) > pFiler->readableBytes())
        throw OdError(eEndOfFile);
    constexpr OdUInt32 kStep = 1u << 16;
    OdBinaryData chunk;
    const OdUInt32 length = OdUInt32(stored);
    // A length of 150000 is read as 65536, 65536 and 18928 bytes; a length of 0 skips the loop and
    // gives an empty chunk.
    for (OdUInt32 done = 0; done < length;) {
        const OdUInt32 n = std::min(kStep, length - done);
        chunk.resize(done + n);
        pFiler->readBytes(chunk.asArrayPtr() + done, n);
        done += n;
    }
    return chunk;
}

}  // namespace

void writeResBuf(OdDbDwgFiler* pFiler, const OdResBuf* pRb)
{
    const int code = pRb->restype();
    pFiler->writeInt16(OdInt16(code));
    switch (groupCodeTypeClass(code)) {
    case 0:
        if (code == kColorCode)
            pRb->getColor().dwgOutFields(pFiler);
        break;
    case 1:
    case 2:
    case 11:
        pFiler->writeString(pRb->getString());
        break;
    case 3:
        pFiler->writeBool(pRb->getBool());
        break;
    case 4:
        pFiler->writeInt8(pRb->getInt8());
        break;
    case 5:
        pFiler->writeInt16(pRb->getInt16());
        break;
    case 6:
        pFiler->writeInt32(pRb->getInt32());
        break;
    case 7:
    case 8:
        pFiler->writeDouble(pRb->getDouble());
        break;
    case 9:
        pFiler->writePoint3d(pRb->getPoint3d());
        break;
    case 10: {
        const OdBinaryData& chunk = pRb->getBinaryChunk();
        pFiler->writeInt32(OdInt32(chunk.size()));
        if (!chunk.isEmpty())
            pFiler->writeBytes(chunk.getPtr(), OdUInt32(chunk.size()));
        break;
    }
    case 12:
    case 14:
        // Handle text such as code 5 and references such as 330 are looked up in the filer's
        // database, and getObjectId throws when there is none. Code -1 carries its id and needs no
        // look-up.
        pFiler->writeSoftPointerId(pRb->getObjectId(pFiler->database()));
        break;
    case 13:
        // Class 13 is filed as a bare handle, so unlike the other references it needs no database.
        pFiler->writeHandle(pRb->getHandle());
        break;
    case 15:
        pFiler->writeHardPointerId(pRb->getObjectId(pFiler->database()));
        break;
    case 16:
        pFiler->writeSoftOwnershipId(pRb->getObjectId(pFiler->database()));
        break;
    case 17:
        pFiler->writeHardOwnershipId(pRb->getObjectId(pFiler->database()));
        break;
    case 18:
        pFiler->writeInt64(pRb->getInt64());
        break;
    default:
        break;
    }
}

OdResBufPtr readResBuf(OdDbDwgFiler* pFiler)
{
    const int code = pFiler->readInt16();
    const int typeClass = groupCodeTypeClass(code);
    // An unknown code is refused before a buffer is made, since nothing tells what form its value
    // has or where the next one starts.
    if (typeClass == 0 && code != kColorCode && !isValuelessCode(code))
        throw OdError(eWrongValueType);
    OdResBufPtr pRb = OdResBuf::newRb(code);
    switch (typeClass) {
    case 0:
        if (code == kColorCode) {
            OdCmColor color;
            color.dwgInFields(pFiler);
            pRb->setColor(color);
        }
        break;
    case 1:
    case 2:
    case 11:
        pRb->setString(pFiler->readString());
        break;
    case 3:
        pRb->setBool(pFiler->readBool());
        break;
    case 4:
        pRb->setInt8(pFiler->readInt8());
        break;
    case 5:
        pRb->setInt16(pFiler->readInt16());
        break;
    case 6:
        pRb->setInt32(pFiler->readInt32());
        break;
    case 7:
    case 8:
        pRb->setDouble(pFiler->readDouble());
        break;
    case 9:
        pRb->setPoint3d(pFiler->readPoint3d());
        break;
    case 10:
        pRb->setBinaryChunk(readChunk(pFiler));
        break;
    case 12:
    case 14:
        // For class 12, setObjectId turns the id back into the text of its handle, reversing the
        // look-up done on writing.
        pRb->setObjectId(pFiler->readSoftPointerId());
        break;
    case 13:
        pRb->setHandle(pFiler->readHandle());
        break;
    case 15:
        pRb->setObjectId(pFiler->readHardPointerId());
        break;
    case 16:
        pRb->setObjectId(pFiler->readSoftOwnershipId());
        break;
    case 17:
        pRb->setObjectId(pFiler->readHardOwnershipId());
        break;
    case 18:
        pRb->setInt64(pFiler->readInt64());
        break;
    default:
        break;
    }
    return pRb;
}
