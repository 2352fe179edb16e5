// OdDbObject: its extended data, in memory and filed.

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "db/core/OdDbXDataBuffer.h"
#include "db/iterators/OdXDataIteratorImpl.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdUntrustedFormat.h"

#include <memory>

namespace {

// Group codes of a chain: 1001 begins an application by name and 5006 by object id, 1003 is an
// item that refers to a layer, and -1 ends the chain a result-buffer filer carries.
constexpr int kXDataAppCode = 1001;
constexpr int kXDataAppIdCode = 5006;
constexpr int kXDataLayerCode = 1003;
constexpr int kXDataEndCode = -1;
// The largest block a file may give; a larger one is skipped.
constexpr OdUInt32 kXDataFileBlockLimit = 0x8000;
// The version from which the newer item encoding is filed.
constexpr int kXDataNewerEncodingVersion = 26;

// Numbers of the host's message texts. 542, 500 and 518 report an application handle the database
// doesn't know; 545, 499 and 519 report a block that is too large. In both groups the order is
// value, validation, default, as printError takes them.
constexpr OdUInt32 kMsgUnknownApplication = 542;
constexpr OdUInt32 kMsgAppCreated = 500;
constexpr OdUInt32 kMsgAppFixed = 518;
constexpr OdUInt32 kMsgBlockSize = 545;
constexpr OdUInt32 kMsgBlockLimit = 499;
constexpr OdUInt32 kMsgBlockSkipped = 519;

// The iterator must match the encoding of the buffer's bytes, so readers and writers both get
// theirs here; m_bOlder decides.
std::unique_ptr<OdXDataIteratorImpl> objectXDataIterator(const OdDbXDataBuffer& buffer)
{
    if (buffer.m_bOlder)
        return std::make_unique<OdXDataIteratorImpl>();
    return std::make_unique<OdXDataR21IteratorImpl>();
}

// Both forms of application item end the items of the application before them.
bool beginsApplication(const OdResBuf* pRb)
{
    return pRb->restype() == kXDataAppCode || pRb->restype() == kXDataAppIdCode;
}

// The application a chain's first item names: 1001 by name, 5006 by id.
OdDbRegAppRef chainApplication(const OdResBuf* pFirst, OdDbDatabase* pDb)
{
    if (pFirst->restype() == kXDataAppIdCode)
        return OdDbRegAppRef(pFirst->getObjectId(pDb));
    return OdDbRegAppRef(pFirst->getString());
}

// Encodes the items after pFirst up to the next application (or the end); gives the
// item that ends them. 5 when the data grows beyond a block's 16-bit size.
const OdResBuf* encodeItems(const OdResBuf* pFirst, OdXDataIteratorImpl& writer, OdBinaryData& out,
                            OdDbDatabase* pDb)
{
    // Writing starts at the end of what out already holds; the callers here pass an empty array.
    writer.setData(&out, out.size());
    OdResBufPtr pRb = pFirst->next();
    while (pRb && !beginsApplication(pRb.get())) {
        writer.writeResBuf(pRb.get(), pDb);
        pRb = pRb->next();
    }
    // The callers cast the size to OdUInt16, so 0x10000 bytes would turn into size 0 without this
    // check.
    if (out.size() > 0xFFFF)
        throw OdError(eInvalidInput);
    return pRb.get();
}

// The position of the application's block, or the buffer's end when it has none.
OdUInt32 findBlock(OdDbXDataBuffer& buffer, const OdString& name)
{
    // next() moves on to the following block, so the position noted after one block is where the
    // next begins. Names compare without regard to case, and a caller that gets the buffer's end
    // appends a new block there.
    OdDbXDataBlock block(&buffer);
    OdUInt32 at = 0;
    while (block.next()) {
        if (block.app().name().iCompare(name.c_str()) == 0)
            return at;
        at = block.position();
    }
    return buffer.m_data.size();
}

// Appends the items of a block to a chain; gives the new tail. With pStatus a damaged
// item ends the items and its code goes there.
OdResBufPtr appendItems(OdDbXDataBlock& block, const OdDbXDataBuffer& buffer, OdResBufPtr pTail, OdDbDatabase* pDb,
                        OdResult* pStatus = nullptr)
{
    // The reader works on this local array through a pointer, so the array is declared first and
    // outlives it.
    OdBinaryData data = block.dataCopy();
    const std::unique_ptr<OdXDataIteratorImpl> pReader = objectXDataIterator(buffer);
    pReader->setData(&data);
    try {
        while (!pReader->atEnd()) {
            OdResBufPtr pRb = pReader->readResBuf(pDb);
            // Each item is linked as soon as it is read, so the items before a damaged one stay in
            // the chain. *pStatus is written only on failure; the caller sets it to eOk
            // beforehand.
            pTail->setNext(pRb.get());
            pTail = pRb;
        }
    } catch (const OdError& e) {
        if (!pStatus)
            throw;
        *pStatus = e.code();
    }
    return pTail;
}

// A host text with one number put in, such as a block's size. Without a host the text is empty,
// and the audit entry is still made.
OdString formatHostMessage(OdDbHostAppServices* pHost, OdUInt32 code, int value)
{
    OdString text;
    if (pHost)
        text = odFormatUntrusted(pHost->formatMessage(code), {value});
    return text;
}

OdString hostMessage(OdDbHostAppServices* pHost, OdUInt32 code)
{
    return pHost ? pHost->formatMessage(code) : OdString();
}

}  // namespace

// The object owns its extended data buffer; null means it has none, and deleting null does
// nothing.
OdDbObjectImpl::~OdDbObjectImpl()
{
    delete m_pXData;
}

OdResBufPtr OdDbObject::xDataOf(const OdString& appName) const
{
    return xDataOf(appName, nullptr);
}

// Searches the blocks for the name without regard to case and decodes the one that matches. The
// result begins with a 1001 item carrying the stored spelling, so asking for "one" gives "ONE". It
// is null when the object has no block for the application. With pStatus a damaged item shortens
// the chain; without it the error is thrown.
OdResBufPtr OdDbObject::xDataOf(const OdString& appName, OdResult* pStatus) const
{
    assertReadEnabled();
    OdDbXDataBuffer* pBuffer = m_pImpl->m_pXData;
    if (!pBuffer)
        return OdResBufPtr();
    OdDbXDataBlock block(pBuffer);
    while (block.next()) {
        const OdString name = block.app().name();
        if (name.iCompare(appName.c_str()) != 0)
            continue;
        OdResBufPtr pHead = OdResBuf::newRb(kXDataAppCode, name);
        appendItems(block, *pBuffer, pHead, m_pImpl->m_pDatabase, pStatus);
        return pHead;
    }
    return OdResBufPtr();
}

// Decodes the blocks in buffer order into one chain, each block led by its 1001 item. appendItems
// gives back the last item, and the next application is linked behind it. A damaged item throws,
// as no status is passed.
OdResBufPtr OdDbObject::xData() const
{
    assertReadEnabled();
    OdDbXDataBuffer* pBuffer = m_pImpl->m_pXData;
    OdResBufPtr pHead;
    OdResBufPtr pTail;
    if (!pBuffer)
        return pHead;
    OdDbXDataBlock block(pBuffer);
    while (block.next()) {
        OdResBufPtr pApp = OdResBuf::newRb(kXDataAppCode, block.app().name());
        if (pTail)
            pTail->setNext(pApp.get());
        else
            pHead = pApp;
        pTail = appendItems(block, *pBuffer, pApp, m_pImpl->m_pDatabase);
    }
    return pHead;
}

// Replaces the data of one application and leaves the others alone. The chain must begin with a
// 1001 item; encoding stops at the next application item, so what follows there isn't stored.
void OdDbObject::putXData(const OdResBuf* pChain)
{
    if (!pChain || pChain->restype() != kXDataAppCode)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    OdDbDatabase* pDb = m_pImpl->m_pDatabase;
    // An empty buffer that only carries the encoding, so the new bytes match the blocks the object
    // already holds.
    OdDbXDataBuffer scratch;
    if (m_pImpl->m_pXData)
        scratch.m_bOlder = m_pImpl->m_pXData->m_bOlder;
    OdBinaryData bytes;
    // Encoding comes before the object's buffer is touched: an item that can't be encoded throws
    // here and the old data stays.
    encodeItems(pChain, *objectXDataIterator(scratch), bytes, pDb);

    OdDbXDataBuffer* pBuffer = m_pImpl->m_pXData;
    if (!pBuffer) {
        // A chain with just the name has no bytes. With no buffer there is nothing to remove;
        // otherwise setAppData below gets size 0, which drops the application's block.
        if (bytes.isEmpty())
            return;
        pBuffer = new OdDbXDataBuffer(scratch);
        m_pImpl->m_pXData = pBuffer;
    }
    OdDbRegAppRef app(pChain->getString());
    OdDbXDataBlock block(pBuffer, findBlock(*pBuffer, pChain->getString()));
    block.setAppData(app, OdUInt16(bytes.size()), bytes.getPtr(), pDb);
}

// Replaces the data of all applications by those in the chain, which may name them by 1001 or
// 5006. A null chain leaves the object without extended data.
void OdDbObject::setXData(const OdResBuf* pChain)
{
    assertWriteEnabled();
    OdDbDatabase* pDb = m_pImpl->m_pDatabase;
    // The new data is built aside and swapped in at the end, so a bad item or an unknown
    // application leaves the old data in place.
    auto pBuffer = std::make_unique<OdDbXDataBuffer>();
    if (m_pImpl->m_pXData)
        pBuffer->m_bOlder = m_pImpl->m_pXData->m_bOlder;
    const std::unique_ptr<OdXDataIteratorImpl> pWriter = objectXDataIterator(*pBuffer);
    const OdResBuf* pRb = pChain;
    while (pRb) {
        if (!beginsApplication(pRb))
            throw OdError(eInvalidInput);
        OdDbRegAppRef app = chainApplication(pRb, pDb);
        OdBinaryData bytes;
        const OdResBuf* pNext = encodeItems(pRb, *pWriter, bytes, pDb);
        // An application given twice keeps its last data.
        OdDbXDataBlock block(pBuffer.get(), findBlock(*pBuffer, app.name()));
        block.setAppData(app, OdUInt16(bytes.size()), bytes.getPtr(), pDb);
        pRb = pNext;
    }
    delete m_pImpl->m_pXData;
    m_pImpl->m_pXData = pBuffer->isEmpty() ? nullptr : pBuffer.release();
}

// Files each block as a 16-bit size, the application and the encoded bytes, then a size of 0 as
// the end mark. An object without extended data files just that 0.
void OdDbObject::dwgOutXData(OdDbDwgFiler* pFiler) const
{
    OdDbXDataBuffer* pBuffer = m_pImpl->m_pXData;
    OdDbDatabase* pDb = m_pImpl->m_pDatabase;
    if (pBuffer) {
        // Re-encodes the object's own buffer, so filing can change what is held in memory: version
        // 25 switches it to the older encoding, 26 and later to the newer one.
        pBuffer->convert(pFiler->dwgVersion() < kXDataNewerEncodingVersion, pDb);
        OdDbXDataBlock block(pBuffer);
        while (block.next()) {
            const OdDbObjectId appId = block.app().id(pDb);
            pFiler->writeInt16(OdInt16(block.dataSize()));
            // A file filer reads the application back as a handle.
            if (pFiler->filerType() == OdDb::kFileFiler)
                pFiler->writeHandle(appId.getHandle());
            else
                pFiler->writeHardPointerId(appId);
            pFiler->writeBytes(block.data(), block.dataSize());
        }
    }
    pFiler->writeInt16(0);
}

// Reads what dwgOutXData files and replaces the object's data. Unknown applications and blocks
// that are too large are repaired and reported, to the audit when the filer has one, else as a
// host warning; reading then goes on.
void OdDbObject::dwgInXData(OdDbDwgFiler* pFiler)
{
    // The size is filed as a signed 16-bit number but means an unsigned one: 0x8001 reads as
    // -32767 and the cast makes it 32769 again.
    OdUInt32 size = OdUInt16(pFiler->readInt16());
    if (size == 0) {
        delete m_pImpl->m_pXData;
        m_pImpl->m_pXData = nullptr;
        return;
    }
    // An object that isn't in a database yet uses the filer's to look up applications.
    OdDbDatabase* pDb = m_pImpl->m_pDatabase ? m_pImpl->m_pDatabase : pFiler->database();
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    OdDbAuditInfo* pAudit = pFiler->getAuditInfo();
    // Read aside: a filer that fails half way leaves the object's data as it was.
    auto pBuffer = std::make_unique<OdDbXDataBuffer>();
    pBuffer->m_appForm = OdDbXDataBuffer::kById;
    // The bytes are kept in the encoding of the version they come from, and the flag must say so
    // for later reading.
    pBuffer->m_bOlder = pFiler->dwgVersion() < kXDataNewerEncodingVersion ? 1 : 0;
    OdDbXDataBlock sink(pBuffer.get());
    OdBinaryData bytes;
    while (size != 0) {
        OdDbObjectId appId;
        if (pFiler->filerType() == OdDb::kFileFiler) {
            const OdDbHandle handle = pFiler->readHandle();
            if (!pDb)
                throw OdError(eNoDatabase);
            appId = pDb->objectIdForHandle(handle);
            if (appId.isNull()) {
                const OdString name = OdString(u"_APP") + handle.ascii();
                pDb->newRegApp(name);
                appId = findRegAppId(name, pDb);
                if (pAudit) {
                    pAudit->errorsFound(1);
                    pAudit->errorsFixed(1);
                    OdString unknown;
                    if (pHost)
                        unknown = odFormatUntrusted(pHost->formatMessage(kMsgUnknownApplication), {handle.ascii()});
                    pAudit->printError(objectDescription(this), unknown, hostMessage(pHost, kMsgAppCreated),
                                       hostMessage(pHost, kMsgAppFixed));
                } else if (pHost) {
                    OdString text = objectDescription(this);
                    text += u": ";
                    text += hostMessage(pHost, kMsgUnknownApplication);
                    text += u" ";
                    text += hostMessage(pHost, kMsgAppCreated);
                    pHost->warning(text);
                }
            }
        } else {
            appId = pFiler->readSoftPointerId();
        }
        // The bytes are read even when the block will be skipped, because the next size follows
        // directly after them.
        bytes.resize(size);
        pFiler->readBytes(bytes.asArrayPtr(), size);
        // 0x7FFF bytes is the largest block kept; 0x8000 is already skipped.
        if (size >= kXDataFileBlockLimit) {
            if (pAudit) {
                pAudit->errorsFound(1);
                pAudit->errorsFixed(1);
                pAudit->printError(objectDescription(this), formatHostMessage(pHost, kMsgBlockSize, int(size)),
                                   formatHostMessage(pHost, kMsgBlockLimit, int(kXDataFileBlockLimit)),
                                   hostMessage(pHost, kMsgBlockSkipped));
            } else if (pHost) {
                pHost->warning(eExtendedDataTooLarge, m_pImpl->m_id);
            }
        } else {
            OdDbRegAppRef app(appId);
            sink.setAppData(app, OdUInt16(size), bytes.getPtr(), pDb);
        }
        size = OdUInt16(pFiler->readInt16());
    }
    // Reached only after the end mark was read. When each block was skipped the new buffer is
    // empty, and the object is left with null.
    delete m_pImpl->m_pXData;
    m_pImpl->m_pXData = pBuffer->isEmpty() ? nullptr : pBuffer.release();
}

// Reads the object's own fields first, since the extended data follows them in the filer; when the
// fields fail, their result is returned and the extended data isn't read. The filer's type then
// decides the form: none, a chain of result buffers, or binary blocks.
OdResult OdDbObject::dwgIn(OdDbDwgFiler* pFiler)
{
    assertWriteEnabled();
    const OdResult result = dwgInFields(pFiler);
    if (result != eOk)
        return result;
    switch (int(pFiler->filerType())) {
    case OdDb::kFieldsOnlyFiler: break;
    case OdDb::kResBufFiler: {
        delete m_pImpl->m_pXData;
        m_pImpl->m_pXData = nullptr;
        OdResBufPtr pHead;
        OdResBufPtr pTail;
        // Collects items until -1 or until the filer has no more. The end mark stays out of the
        // chain, as setXData would take it for an item.
        for (OdResBufPtr pRb = pFiler->readResBuf(); pRb && pRb->restype() != kXDataEndCode;
             pRb = pFiler->readResBuf()) {
            if (pTail)
                pTail->setNext(pRb.get());
            else
                pHead = pRb;
            pTail = pRb;
        }
        setXData(pHead.get());
        break;
    }
    default: dwgInXData(pFiler); break;
    }
    return eOk;
}

// The counterpart of dwgIn: fields first, then the extended data in the form the filer's type asks
// for. A reference filer gets no data, just the ids the data refers to.
void OdDbObject::dwgOut(OdDbDwgFiler* pFiler) const
{
    assertReadEnabled();
    dwgOutFields(pFiler);
    OdDbDatabase* pDb = m_pImpl->m_pDatabase;
    OdDbXDataBuffer* pBuffer = m_pImpl->m_pXData;
    switch (int(pFiler->filerType())) {
    case OdDb::kFieldsOnlyFiler: break;
    case OdDb::kResBufFiler:
        for (OdResBufPtr pRb = xData(); pRb; pRb = pRb->next()) {
            if (pRb->restype() != kXDataAppCode) {
                pFiler->writeResBuf(pRb.get());
                continue;
            }
            // xData() names applications by 1001; the filer gets the record's id under 5006
            // instead, which chainApplication turns back into an application on reading.
            OdResBufPtr pId = OdResBuf::newRb(kXDataAppIdCode);
            pId->setObjectId(findRegAppId(pRb->getString(), pDb));
            pFiler->writeResBuf(pId.get());
        }
        // Written also when the object has no extended data, so the reader finds its end.
        pFiler->writeResBuf(OdResBuf::newRb(kXDataEndCode).get());
        break;
    case OdDb::kReferenceFiler: {
        // Decoding the blocks is pointless when nobody collects the references.
        if (!pBuffer || !pFiler->tracksReferences())
            break;
        OdDbXDataBlock block(pBuffer);
        while (block.next()) {
            pFiler->reportReference(block.app().id(pDb), OdDb::kHardPointerRef);
            OdBinaryData data = block.dataCopy();
            const std::unique_ptr<OdXDataIteratorImpl> pReader = objectXDataIterator(*pBuffer);
            pReader->setData(&data);
            for (; !pReader->atEnd(); pReader->advance()) {
                // Layer items hold a handle in the buffer, which the database turns into an id.
                // The other items are passed over without making result buffers of them.
                if (pReader->groupCode() == kXDataLayerCode && pDb)
                    pFiler->reportReference(pDb->objectIdForHandle(OdDbHandle(pReader->getHandle())),
                                            OdDb::kHardPointerRef);
            }
        }
        break;
    }
    default: dwgOutXData(pFiler); break;
    }
}
