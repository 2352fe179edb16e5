/*
 * Reads and writes an xrecord's packed items, each a group code followed by a value whose layout
 * depends on the code's class. readItem turns the item at the position into a result buffer
 * without moving, and appendItem writes one and moves past it. Both serve the two text layouts,
 * because the size and string methods they call are virtual. The facade at the end picks the
 * layout once, when it is created.
 */
#include "db/iterators/OdDbXrecordIterator.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdLittleEndian16.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbXrecordIterator, OdRxObject)

namespace {

constexpr int kXrecordSkippedCode = 5000;
constexpr int kXrecordFirstIdCode = 5000;

bool isXrecordTextClass(int typeClass)
{
    return typeClass == 1 || typeClass == 2 || typeClass == 11 || typeClass == 12;
}

bool isXrecordReferenceClass(int typeClass)
{
    return typeClass >= 13 && typeClass <= 17;
}

// The handle of a buffer's reference: ids by their object, other codes as held.
OdUInt64 xrecordReferenceHandle(const OdResBuf* pRb)
{
    const int code = pRb->restype();
    if (code == -1 || code == -2 || code == 5006)
        return OdUInt64(pRb->getObjectId(nullptr).getHandle());
    return OdUInt64(pRb->getHandle());
}

}  // namespace

bool odXrecordStorableCode(int code)
{
    // 5000 is let through even without a layout, while appendItem refuses class 0, so a caller
    // leaves such a buffer out before appending.
    return code >= 0 && (code == kXrecordSkippedCode || groupCodeTypeClass(code) != 0);
}

int OdDbXrecordIteratorImpl::groupCode() const
{
    // The sum is made in 64 bits so that it cannot wrap. With 5 bytes and position 4, 6 is past
    // the end, so a lone trailing byte is not taken for a code.
    if (!m_pData || OdUInt64(m_nPosition) + 2 > m_pData->size())
        throw OdError_InvalidIndex();
    return odLoadU16(m_pData->getPtr() + m_nPosition);
}

void OdDbXrecordIteratorImpl::setGroupCode(int code)
{
    if (!m_pData || OdUInt64(m_nPosition) + 2 > m_pData->size())
        throw OdError_InvalidIndex();
    odStoreU16(m_pData->asArrayPtr() + m_nPosition, OdUInt32(code));
}

int OdDbXrecordIteratorImpl::valueSize()
{
    if (m_nValueSize != 0)
        return m_nValueSize;
    if (isXrecordTextClass(typeClass())) {
        const OdInt16 n = OdInt16(odLoadU16(valueBytes(2)));
        // A negative length would give a size that is too small or even negative. Otherwise the
        // value is two length bytes, one code-page byte and the text: length 5 makes 8.
        if (n < 0)
            throw OdError_InvalidIndex();
        return fitted(n + 3);
    }
    return OdXDataIteratorImpl::valueSize();
}

OdString OdDbXrecordIteratorImpl::getString()
{
    return narrowText();
}

void OdDbXrecordIteratorImpl::setString(int code, const OdString& value)
{
    setNarrowText(code, value);
}

OdUInt64 OdDbXrecordIteratorImpl::getHandle()
{
    const OdUInt8* p = valueBytes(8);
    OdUInt64 h = 0;
    // Starts at the highest byte: 2A 01 followed by six zeros gives 0x12A.
    for (int i = 7; i >= 0; --i)
        h = h << 8 | p[i];
    return h;
}

void OdDbXrecordIteratorImpl::setHandle(int code, OdUInt64 handle)
{
    // Room comes first, because setGroupCode throws when its two bytes are not yet inside the
    // array.
    OdUInt8* p = reserveValue(8);
    setGroupCode(code);
    for (int i = 0; i < 8; ++i, handle >>= 8)
        p[i] = OdUInt8(handle);
}

OdResBufPtr OdDbXrecordIteratorImpl::readItem()
{
    const int code = groupCode();
    OdResBufPtr pRb = OdResBuf::newRb(code);
    const int cls = typeClass();
    // Returning before valueSize, which would throw for this class, lets the caller still see the
    // code.
    if (cls == 0)
        return pRb;  // the step past it refuses it
    switch (cls) {
    case 1:
    case 2:
    case 11:
    case 12: pRb->setString(getString()); break;
    case 3: pRb->setBool(getBool()); break;
    case 4: pRb->setInt8(getInt8()); break;
    case 5: pRb->setInt16(getInt16()); break;
    case 6: pRb->setInt32(getInt32()); break;
    case 7:
    case 8: pRb->setDouble(getDouble()); break;
    case 9: pRb->setPoint3d(getPoint3d()); break;
    case 10: pRb->setBinaryChunk(getBytes()); break;
    case 18: pRb->setInt64(getInt64()); break;
    default:
        if (code < kXrecordFirstIdCode)
            pRb->setHandle(OdDbHandle(getHandle()));
        break;
    }
    valueSize();  // the item must be whole, also where no value was read
    return pRb;
}

void OdDbXrecordIteratorImpl::appendItem(const OdResBuf* pRb)
{
    const int code = pRb->restype();
    const int cls = groupCodeTypeClass(code);
    // Both tests count: the first refuses negative codes, the second refuses a 5000 that has no
    // layout.
    if (!odXrecordStorableCode(code) || cls == 0)
        throw OdError(eWrongValueType);
    if (isXrecordTextClass(cls))
        setString(code, pRb->getString());
    else if (isXrecordReferenceClass(cls))
        setHandle(code, xrecordReferenceHandle(pRb));
    else {
        switch (cls) {
        // A bool is stored as one byte, 1 or 0.
        case 3: setInt8(code, pRb->getBool() ? 1 : 0); break;
        case 4: setInt8(code, pRb->getInt8()); break;
        case 5: setInt16(code, pRb->getInt16()); break;
        case 6: setInt32(code, pRb->getInt32()); break;
        case 7:
        case 8: setDouble(code, pRb->getDouble()); break;
        case 9: setPoint3d(code, pRb->getPoint3d()); break;
        case 10: setBytes(code, pRb->getBinaryChunk()); break;
        default: setInt64(code, pRb->getInt64()); break;
        }
    }
    // The setters write at the position without moving it, so the next item would overwrite this
    // one without this step.
    advance();
}

OdUInt32 OdDbXrecordIteratorImpl::estimatedSize(const OdResBuf* pRb) const
{
    // Each figure includes the two code bytes. A narrow text adds two for length and one for code
    // page, so three bytes of text take 8; a point is 2 + 24, and the default is 2 + 8.
    const int cls = groupCodeTypeClass(pRb->restype());
    switch (cls) {
    case 0: return 2;
    case 1:
    case 2:
    case 11:
    case 12: return OdUInt32(pRb->getString().narrowLength()) + 5;
    case 3:
    case 4: return 3;
    case 5: return 4;
    case 6: return 6;
    case 9: return 26;
    case 10: return pRb->getBinaryChunk().size() + 3;
    default: return 10;
    }
}

int OdDbXrecordR21IteratorImpl::valueSize()
{
    if (m_nValueSize != 0)
        return m_nValueSize;
    // The count is unsigned here, so no negative check is needed: 3 units make 2 * 3 + 2 = 8
    // bytes.
    if (isXrecordTextClass(typeClass()))
        return fitted(2 * int(odLoadU16(valueBytes(2))) + 2);
    return OdXDataIteratorImpl::valueSize();
}

OdString OdDbXrecordR21IteratorImpl::getString()
{
    return wideText(false);
}

void OdDbXrecordR21IteratorImpl::setString(int code, const OdString& value)
{
    setWideText(code, value);
}

OdUInt32 OdDbXrecordR21IteratorImpl::estimatedSize(const OdResBuf* pRb) const
{
    // Two bytes of code, two of count and two for each unit: three units take 10.
    if (isXrecordTextClass(groupCodeTypeClass(pRb->restype())))
        return 2 * OdUInt32(pRb->getString().getLength()) + 4;
    return OdDbXrecordIteratorImpl::estimatedSize(pRb);
}

OdDbXrecordIteratorPtr OdDbXrecordIterator::createObject(OdBinaryData* pData, bool older)
{
    OdDbXrecordIteratorPtr pIter(new OdRxObjectImpl<OdDbXrecordIterator>(), kOdRxObjAttach);
    if (older)
        pIter->m_pImpl = std::make_unique<OdDbXrecordIteratorImpl>();
    else
        pIter->m_pImpl = std::make_unique<OdDbXrecordR21IteratorImpl>();
    pIter->m_pImpl->setData(pData);
    return pIter;
}

bool OdDbXrecordIterator::advance()
{
    // A false answer after a move means that the last item was passed, so a loop reads each item
    // before it calls this.
    if (m_pImpl->atEnd())
        return false;
    m_pImpl->advance();
    return !m_pImpl->atEnd();
}

void OdDbXrecordIterator::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbXrecordIterator", OdRxObject::desc());
}

void OdDbXrecordIterator::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
