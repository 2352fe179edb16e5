/*
 * Writes and reads a stream made of sections, each an id, a size, the content and an end marker,
 * along with the strings, handles, class names and pointers stored in them. setStream comes first,
 * as it picks the mode and handles the header; after it, writeSectionBegin and writeSectionEnd
 * bracket content that readSection later finds or skips. Lengths and sizes read back are checked
 * against what is left of the stream before they are used. Pointers travel as numbers, which the
 * substitutor can turn into new addresses after loading.
 */
#include "gs/filer/OdGsFilerV100Impl.h"

#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxSystemServices.h"

#include <climits>
#include <cstdint>
#include <cstring>

OdGsFilerV100Impl::~OdGsFilerV100Impl()
{
    clearMarkedPointers();
    clearNamedObjects();
    m_substitutor.clearSubstitutions(nullptr, 0);
    m_openSections.clear();
    m_pLink.release();
    m_pStream.release();
}

void OdGsFilerV100Impl::setBit(OdUInt64& mask, OdUInt32 section, bool bEnable)
{
    // Shifting a 64-bit value by 64 or more is undefined, so such ids leave the mask unchanged.
    // Section 6, for example, is bit 0x40.
    if (section >= 64)
        return;
    const OdUInt64 bit = OdUInt64(1) << section;
    mask = bEnable ? (mask | bit) : (mask & ~bit);
}

OdStreamBuf& OdGsFilerV100Impl::stream() const
{
    if (m_pStream.isNull())
        throw OdError(eInvalidInput);
    return *m_pStream;
}

void OdGsFilerV100Impl::assertReading() const
{
    if (isWriting())
        throw OdError(eNotOpenForRead);
}

void OdGsFilerV100Impl::assertWriting() const
{
    if (!isWriting())
        throw OdError(eNotOpenForWrite);
}

OdUInt64 OdGsFilerV100Impl::bytesLeft() const
{
    OdStreamBuf& s = stream();
    const OdUInt64 position = s.tell();
    const OdUInt64 length = s.length();
    // Both numbers are unsigned, so a position past the end would wrap to a huge count without
    // this test.
    return position < length ? length - position : 0;
}

bool OdGsFilerV100Impl::setStream(OdStreamBuf* pStream, bool bWrite)
{
    m_pStream = pStream;
    // Pointer numbers belong to one stream; the next one starts again at 1.
    m_pointerNumbers.clear();
    if (!pStream)
        return true;
    // The mode has to be set before the header is handled, since the section methods check it.
    if (bWrite)
        m_flags |= kWriteMode;
    else
        m_flags &= ~OdUInt32(kWriteMode);
    if (bWrite) {
        if (isWriteSection(kHeaderSection))
            writeHeader();
        return true;
    }
    return isReadSection(kHeaderSection) ? readHeader() : true;
}

void OdGsFilerV100Impl::writeHeader()
{
    writeSectionBegin(kHeaderSection);
    writeInt32D(kMagic);
    writeInt32D(m_version);
    writeSectionEnd();
}

// A first section of another kind or a wrong magic number gives false and leaves the version
// alone. Content beyond the version makes checkEOF throw.
bool OdGsFilerV100Impl::readHeader()
{
    if (readSection() != OdInt32(kHeaderSection))
        return false;
    if (readInt32D() != kMagic)
        return false;
    setVersion(readInt32D());
    return checkEOF();
}

void OdGsFilerV100Impl::setDatabase(const OdRxObject* pDb)
{
    if (!pDb) {
        m_pLink.release();
        return;
    }
    m_pLink = OdGsFilerDbLinkerImpl::createObject(pDb);
}

OdRxObject* OdGsFilerV100Impl::getDatabase() const { return m_pLink.isNull() ? nullptr : m_pLink->database(); }

void OdGsFilerV100Impl::writeDbHash(const OdRxObject* pDb)
{
    assertWriting();
    OdBinaryData hash;
    // Without a link the hash stays empty and a count of 0 is still written, so the reader finds
    // the same layout.
    if (m_pLink)
        m_pLink->databaseHash(hash, pDb);
    writeInt32D(OdUInt32(hash.size()));
    for (OdUInt32 i = 0; i < hash.size(); ++i)
        writeByteC(hash[i]);
}

bool OdGsFilerV100Impl::checkDbHash(const OdRxObject* pDb)
{
    assertReading();
    const OdUInt32 count = readLength(1);
    OdBinaryData stored;
    stored.resize(count);
    for (OdUInt32 i = 0; i < count; ++i)
        stored[i] = readByteC();
    // The stored bytes have been read by now, so the stream stands behind the hash whether or not
    // there is a link. Without a link there is nothing to compare, and the check passes.
    if (m_pLink.isNull())
        return true;
    OdBinaryData current;
    m_pLink->databaseHash(current, pDb);
    if (current.size() != stored.size())
        return false;
    // Two empty hashes are equal, and memcmp is not given the pointers of empty arrays.
    return count == 0 || std::memcmp(current.getPtr(), stored.getPtr(), count) == 0;
}

void OdGsFilerV100Impl::writeSectionBegin(OdUInt32 section)
{
    assertWriting();
    writeInt32D(section);
    // The position is taken after the id and before the placeholder, so it points at the size
    // field that writeSectionEnd fills in. Keeping it on a stack lets sections be nested, the
    // innermost closing first.
    m_openSections.push_back({section, stream().tell()});
    writeInt32D(0);
    m_currentSection = OdInt32(section);
    m_currentSectionSize = 0;
}

void OdGsFilerV100Impl::writeSectionEnd()
{
    assertWriting();
    if (m_openSections.empty())
        throw OdError(eInvalidInput);
    OdStreamBuf& s = stream();
    const OdUInt64 end = s.tell();
    const OdUInt64 sizePosition = m_openSections.back().sizePosition;
    // The size covers its own 4 bytes and the content, but not the end marker. The header section
    // starting at 0 has its size field at 4 and two 4-byte values up to 16, so its size is 12.
    const OdUInt64 size = end - sizePosition;
    if (size > 0xFFFFFFFFu)
        throw OdError(eInvalidInput);
    s.seek(OdInt64(sizePosition), OdDb::kSeekFromStart);
    writeInt32D(OdUInt32(size));
    // Back to the end of the content; otherwise the marker would overwrite what follows the size
    // field.
    s.seek(OdInt64(end), OdDb::kSeekFromStart);
    writeInt32D(kEndMarker);
    m_openSections.pop_back();
    m_currentSectionSize = OdUInt32(size);
    m_currentSection = -1;
}

void OdGsFilerV100Impl::writeEOF()
{
    assertWriting();
    // The same marker that closes a section, so readSection returns -1 for both.
    writeInt32D(kEndMarker);
}

// Returns the next section enabled for reading and skips the others on the way. A result of -1
// means an end marker, which has been consumed, or the physical end of the stream.
OdInt32 OdGsFilerV100Impl::readSection()
{
    assertReading();
    OdStreamBuf& s = stream();
    for (;;) {
        if (s.isEof()) {
            m_currentSection = -1;
            m_currentSectionSize = 0;
            return -1;
        }
        const OdUInt32 section = readInt32D();
        m_currentSection = OdInt32(section);
        if (section == kEndMarker) {
            m_currentSectionSize = 0;
            return -1;
        }
        m_currentSectionSize = readInt32D();
        // The size counts its own field; anything smaller cannot be a section.
        if (m_currentSectionSize < 4)
            throw OdError(eInvalidInput);
        // Content and end marker must lie within the stream: a skip then always
        // moves forward and lands on the next section id.
        if (OdUInt64(m_currentSectionSize) > bytesLeft())
            throw OdError(eEndOfFile);
        if (isReadSection(section))
            return m_currentSection;
        skipSection();
    }
}

void OdGsFilerV100Impl::skipSection()
{
    assertReading();
    if (OdUInt64(m_currentSectionSize) > bytesLeft())
        throw OdError(eEndOfFile);
    // Right only when the stream stands just behind the size field, with no content read. The 4
    // bytes the size counts for itself then make up for the end marker: in a header section
    // starting at 0, position 8 plus size 12 gives 20, just past the marker at 16.
    stream().seek(OdInt64(m_currentSectionSize), OdDb::kSeekFromCurrent);
}

void OdGsFilerV100Impl::rewindSection()
{
    assertReading();
    OdStreamBuf& s = stream();
    // Steps back over one 4-byte field, such as an end marker just read; the test keeps the seek
    // from going before the start of the stream.
    if (s.tell() < 4)
        throw OdError(eInvalidInput);
    s.seek(-4, OdDb::kSeekFromCurrent);
}

// Either returns true or throws, so callers never see false. It consumes the end marker, and
// sections disabled for reading are skipped before the decision.
bool OdGsFilerV100Impl::checkEOF()
{
    if (readSection() != -1)
        throw OdError(eInvalidInput);
    return true;
}

// Passing a null object removes the name, so hasNamedObject is true only for names with an object.
void OdGsFilerV100Impl::setNamedObject(const OdString& name, OdRxObject* pObject)
{
    if (pObject)
        m_namedObjects[name] = pObject;
    else
        m_namedObjects.erase(name);
}

OdRxObjectPtr OdGsFilerV100Impl::namedObject(const OdString& name) const
{
    const auto it = m_namedObjects.find(name);
    return it == m_namedObjects.end() ? OdRxObjectPtr() : it->second;
}

bool OdGsFilerV100Impl::hasNamedObject(const OdString& name) const { return m_namedObjects.count(name) != 0; }

void OdGsFilerV100Impl::writeHandle(OdDbStub* id)
{
    // Without a link the handle is written as 0, which keeps the field in its place; readHandle
    // likewise reads the field before looking at its link.
    writeInt64B(m_pLink.isNull() ? 0 : m_pLink->idToHandle(id));
}

OdDbStub* OdGsFilerV100Impl::readHandle()
{
    const OdUInt64 handle = readInt64B();
    return m_pLink.isNull() ? nullptr : m_pLink->handleToId(handle);
}

void OdGsFilerV100Impl::writeClass(const OdRxObject* pObject)
{
    const OdRxClass* pClass = pObject ? pObject->rxClass() : nullptr;
    writeString(pClass ? pClass->name() : OdString());
}

OdRxObjectPtr OdGsFilerV100Impl::readClass()
{
    OdString name;
    readString(name);
    const OdRxDictionaryPtr pClasses = odrxClassDictionary();
    const OdRxObjectPtr pEntry = pClasses ? pClasses->getAt(name) : OdRxObjectPtr();
    // A name with no entry in the class dictionary gives a null object instead of an error, so
    // callers must test the result.
    if (pEntry.isNull())
        return OdRxObjectPtr();
    // The dictionary hands out general objects, so the entry is checked to be a class before it is
    // used as one.
    const OdRxClass* pClass = dynamic_cast<const OdRxClass*>(pEntry.get());
    if (!pClass)
        throw OdError_NotThatKindOfClass(pEntry->rxClass(), OdRxClass::desc());
    // A class without a pseudo-constructor is an interface: nothing to create.
    if (!pClass->constructor())
        return OdRxObjectPtr();
    return pClass->create();
}

void OdGsFilerV100Impl::writeRawData(const void* pData, OdUInt32 nBytes)
{
    assertWriting();
    stream().putBytes(pData, nBytes);
}

void OdGsFilerV100Impl::readRawData(void* pData, OdUInt32 nBytes)
{
    assertReading();
    stream().getBytes(pData, nBytes);
}

// Reads a count of units and refuses one the rest of the stream cannot hold, before any buffer is
// sized by it. The product is taken in 64 bits: 0x40000000 units of 4 bytes would wrap to 0 in 32
// bits and pass. The INT_MAX limit is there because the string readers convert the length to int.
OdUInt32 OdGsFilerV100Impl::readLength(OdUInt32 unitBytes)
{
    const OdUInt32 length = readInt32A();
    if (length > OdUInt32(INT_MAX) || OdUInt64(length) * unitBytes > bytesLeft())
        throw OdError(eEndOfFile);
    return length;
}

void OdGsFilerV100Impl::writeAnsiString(const OdAnsiString& value)
{
    const OdUInt32 length = OdUInt32(value.getLength());
    writeInt32A(length);
    if (length)
        writeRawData(value.c_str(), length);
}

void OdGsFilerV100Impl::readAnsiString(OdAnsiString& value)
{
    assertReading();
    const OdUInt32 length = readLength(1);
    if (length == 0) {
        value.empty();
        return;
    }
    char* pBuffer = value.getBufferSetLength(int(length));
    readRawData(pBuffer, length);
    value.releaseBuffer(int(length));
}

void OdGsFilerV100Impl::writeString(const OdString& value)
{
    const OdUInt32 length = OdUInt32(value.getLength());
    // The length counts characters, not bytes, which is why readString passes the character size
    // to readLength.
    writeInt32A(length);
    if (length)
        writeRawData(value.c_str(), length * sizeof(OdChar));
}

void OdGsFilerV100Impl::readString(OdString& value)
{
    assertReading();
    const OdUInt32 length = readLength(sizeof(OdChar));
    if (length == 0) {
        value.empty();
        return;
    }
    OdChar* pBuffer = value.getBufferSetLength(int(length));
    readRawData(pBuffer, length * OdUInt32(sizeof(OdChar)));
    value.releaseBuffer(int(length));
}

void OdGsFilerV100Impl::writePointer(const void* pAddress)
{
    assertWriting();
    OdUInt32 number = 0;
    if (pAddress) {
        // emplace leaves a known address with its old number. With two addresses stored, a third
        // gets 3, while the first one written again is offered 3 but still yields 1. Null never
        // enters the map and is written as 0, so real pointers start at 1.
        const auto inserted = m_pointerNumbers.emplace(pAddress, OdUInt32(m_pointerNumbers.size() + 1));
        number = inserted.first->second;
    }
    writeInt32D(number);
}

void* OdGsFilerV100Impl::readPointer()
{
    // The result is the number in the shape of a pointer and must not be dereferenced. It serves
    // as a key for the substitutor; widening it through uintptr_t fills all bytes of a
    // pointer-sized key.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(readInt32D()));
}
