/*
 * Packs chains of group-coded values into the xrecord's byte array and unpacks them again, leaving
 * the byte format to an iterator implementation chosen by the layout flag. It also finds or builds
 * xrecords by a path of keys below an object's extension dictionary. The flag has to match the
 * bytes already held, since both directions trust it.
 */
#include "db/objects/OdDbXrecord.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/objects/OdDbDictionary.h"

#include <memory>

OD_RX_DEFINE_CLASS(OdDbXrecord, OdDbObject)

namespace {

constexpr int kXrecordSkipped = 5000;

std::unique_ptr<OdDbXrecordIteratorImpl> xrecordIteratorImpl(bool older)
{
    if (older)
        return std::make_unique<OdDbXrecordIteratorImpl>();
    return std::make_unique<OdDbXrecordR21IteratorImpl>();
}

// Opens an entry of a dictionary for the mode, cast to T (NotThatKindOfClass otherwise);
// null when the key is absent.
template <class T>
OdSmartPtr<T> openEntry(const OdDbDictionary* pDict, const OdString& key, OdDb::OpenMode mode)
{
    const OdDbObjectId id = pDict->getAt(key);
    if (id.isNull())
        return OdSmartPtr<T>();
    return OdSmartPtr<T>(id.safeOpenObject(mode));
}

}  // namespace

OdDbXrecordPtr OdDbXrecord::createObject()
{
    return odDbCreateObject<OdDbXrecord>();
}

OdDbXrecordIteratorPtr OdDbXrecord::createIterator() const
{
    assertReadEnabled();
    return OdDbXrecordIterator::createObject(const_cast<OdBinaryData*>(&m_data), m_bOlderLayout != 0);
}

void OdDbXrecord::writeChain(const OdResBuf* pChain)
{
    const std::unique_ptr<OdDbXrecordIteratorImpl> pWriter = xrecordIteratorImpl(m_bOlderLayout != 0);
    // The estimate only sizes the reserve below. It may count items that are skipped later.
    OdUInt32 estimate = 0;
    for (const OdResBuf* pRb = pChain; pRb; pRb = pRb->next().get()) {
        if (!odXrecordStorableCode(pRb->restype()))
            throw OdError(eWrongValueType);
        estimate += pWriter->estimatedSize(pRb);
    }
    // The guard comes after the check of the codes, so a bad code is reported even when the
    // xrecord is not open for write.
    assertWriteEnabled();
    // Written aside: an item refused half way leaves the data as it was.
    OdBinaryData data;
    data.reserve(estimate);
    pWriter->setData(&data);
    for (const OdResBuf* pRb = pChain; pRb; pRb = pRb->next().get()) {
        if (pRb->restype() != kXrecordSkipped)
            pWriter->appendItem(pRb);
    }
    m_data = data;
}

OdResBufPtr OdDbXrecord::readChain(OdResult* pStatus) const
{
    // Outside the try block on purpose of order: a failed read guard throws even when pStatus is
    // given. Only errors met while reading items go to pStatus, which stays untouched on success.
    const OdDbXrecordIteratorPtr pIter = createIterator();
    OdResBufPtr pHead;
    try {
        OdResBufPtr pTail;
        while (!pIter->atEnd()) {
            OdResBufPtr pRb = pIter->readItem();
            // readItem does not move the iterator, so without this call the loop would read the
            // same item for ever.
            pIter->impl()->advance();
            if (pTail)
                pTail->setNext(pRb.get());
            else
                pHead = pRb;
            pTail = pRb;
        }
    } catch (const OdError& e) {
        // The items read so far are dropped, so a caller gets the whole chain or none of it.
        if (!pStatus)
            throw;
        *pStatus = e.code();
        return OdResBufPtr();
    }
    return pHead;
}

bool OdDbXrecord::isOlderLayout() const
{
    assertReadEnabled();
    return m_bOlderLayout != 0;
}

OdUInt8 OdDbXrecord::pathSetting() const
{
    assertReadEnabled();
    return m_nPathSetting;
}

void OdDbXrecord::setPathSetting(OdUInt8 value)
{
    assertWriteEnabled();
    m_nPathSetting = value;
}

void OdDbXrecord::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbXrecord", OdDbObject::desc(), &odDbNewInstance<OdDbXrecord>);
}

void OdDbXrecord::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdDbXrecordPtr odXrecordAtPath(OdDbObject* pObject, const OdArray<OdString>& keys, bool create, OdUInt8 setting)
{
    if (keys.isEmpty())
        throw OdError(eInvalidInput);
    if (create)
        pObject->assertReadEnabled();
    const OdDbObjectId xdictId = pObject->extensionDictionaryId();
    if (xdictId.isNull())
        return OdDbXrecordPtr();
    OdDbDictionaryPtr pDict(xdictId.safeOpenObject(OdDb::kForRead));
    const OdUInt32 last = keys.size() - 1;
    // For keys A, B, X the loop steps through the dictionaries A and B; X is left for the xrecord
    // look-up after it. Each dictionary is opened for read and upgraded only when an entry must be
    // added.
    for (OdUInt32 i = 0; i < last; ++i) {
        OdDbDictionaryPtr pNext = openEntry<OdDbDictionary>(pDict.get(), keys[i], OdDb::kForRead);
        if (!pNext) {
            if (!create)
                return OdDbXrecordPtr();
            pDict->upgradeOpenSelf();
            pNext = OdDbDictionary::createObject();
            pDict->setAt(keys[i], pNext.get());
        }
        pDict = pNext;
    }
    OdDbXrecordPtr pXrecord = openEntry<OdDbXrecord>(pDict.get(), keys[last], OdDb::kForWrite);
    // Only a new xrecord gets the setting; one that is found keeps its own.
    if (!pXrecord && create) {
        pDict->upgradeOpenSelf();
        pXrecord = OdDbXrecord::createObject();
        pXrecord->setPathSetting(setting);
        pDict->setAt(keys[last], pXrecord.get());
    }
    return pXrecord;
}

OdDbXrecordPtr odXrecordAtKey(OdDbObject* pObject, const OdString& key, bool create, OdUInt8 setting)
{
    OdArray<OdString> keys;
    keys.append(key);
    return odXrecordAtPath(pObject, keys, create, setting);
}
