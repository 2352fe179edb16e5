// Extended data over arbitrary bytes. The first byte picks the encoding the rest is taken in
// (bit 0: older, else newer); the rest is one block's items.
//   - Walked in each of the three item layouts (pre-R21, R21, R12 with a small application
//     table), item by item with readResBuf and again with advance alone: every step moves
//     forward within the data, and a walk ends at the end or with 28 (an item that does not
//     fit) or 67 (a code without a layout).
//   - Kept as an object's extended data under "PE_URL" and converted to the other encoding:
//     the conversion succeeds or fails with 28, 67 or 5 (a value or block too long for the
//     other encoding), leaving the buffer as it was. A converted buffer converted back gives
//     the same items (texts compared where both encodings hold them alike).
//   - Read as hyperlinks: the reader gives what it read or ends with 28, 67 or 68.
#include "FuzzInput.h"

#include "db/core/OdDbObject.h"
#include "db/core/OdDbXDataBuffer.h"
#include "db/iterators/OdDbEntityHyperlinkPE.h"
#include "db/iterators/OdR12FileContext.h"
#include "db/iterators/OdXDataIteratorImpl.h"
#include "runtime/OdCharMapper.h"
#include "runtime/testing/FakeSystemServices.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Toolkit {
    Toolkit() { OdResBuf::rxInit(); }
    FakeSystemServices system;
};

class FuzzXDataObject : public OdDbObject {};

bool expectedXDataError(OdResult code)
{
    return code == eInvalidIndex || code == eWrongValueType;
}

OdBinaryData dataOf(const std::string& bytes)
{
    OdBinaryData data;
    data.resize(OdBinaryData::size_type(bytes.size()));
    if (!bytes.empty())
        std::memcpy(data.asArrayPtr(), bytes.data(), bytes.size());
    return data;
}

void walk(OdXDataIteratorImpl& it, OdBinaryData& data, bool readItems)
{
    it.setData(&data);
    try {
        while (!it.atEnd()) {
            const OdUInt32 before = it.position();
            if (readItems)
                it.readResBuf(nullptr);
            else
                it.advance();
            FUZZ_CHECK(it.position() > before && it.position() <= data.size());
        }
    } catch (const OdError& e) {
        FUZZ_CHECK(expectedXDataError(e.code()));
    }
}

// Texts that both encodings hold alike: printable ASCII.
bool plainText(const OdString& text)
{
    for (int i = 0; i < text.getLength(); ++i) {
        if (text.getAt(i) < 0x20 || text.getAt(i) > 0x7E)
            return false;
    }
    return true;
}

bool sameBytes(const OdBinaryData& a, const OdBinaryData& b)
{
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.getPtr(), b.getPtr(), a.size()) == 0);
}

bool sameItem(const OdResBuf* a, const OdResBuf* b)
{
    if (a->restype() != b->restype())
        return false;
    switch (groupCodeTypeClass(a->restype())) {
    case 1:
    case 2:
    case 11:
    case 12: return !plainText(a->getString()) || a->getString() == b->getString();
    case 5: return a->getInt16() == b->getInt16();
    case 6: return a->getInt32() == b->getInt32();
    case 7:
    case 8: return a->getDouble() == b->getDouble();  // read values are never NaN
    case 9: return a->getPoint3d() == b->getPoint3d();
    case 10: return sameBytes(a->getBinaryChunk(), b->getBinaryChunk());
    default: return true;
    }
}

void checkConversion(OdDbObject* pObject, bool older)
{
    OdDbXDataBuffer* pBuffer = pObject->xDataBuffer();
    const OdBinaryData before = pBuffer->m_data;
    const OdResBufPtr pItems = [&] {
        try {
            return pObject->xDataOf(u"PE_URL");
        } catch (const OdError& e) {
            FUZZ_CHECK(expectedXDataError(e.code()));
            return OdResBufPtr();
        }
    }();
    try {
        pBuffer->convert(!older, nullptr);
    } catch (const OdError& e) {
        FUZZ_CHECK(expectedXDataError(e.code()) || e.code() == eInvalidInput);
        FUZZ_CHECK(sameBytes(pBuffer->m_data, before) && (pBuffer->m_bOlder != 0) == older);
        return;
    }
    FUZZ_CHECK(pItems);  // a buffer that converts is readable
    pBuffer->convert(older, nullptr);
    const OdResBufPtr pBack = pObject->xDataOf(u"PE_URL");
    OdResBufPtr a = pItems;
    OdResBufPtr b = pBack;
    for (; a && b; a = a->next(), b = b->next())
        FUZZ_CHECK(sameItem(a.get(), b.get()));
    FUZZ_CHECK(!a && !b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Toolkit* toolkit = new Toolkit;
    (void)toolkit;
    OdCharMapper::initCodePageTable();
    FuzzInput in(data, size);
    const bool older = (in.take<uint8_t>() & 1) != 0;
    const std::string bytes = in.takeBytes(in.remaining());

    for (bool readItems : {true, false}) {
        OdBinaryData items = dataOf(bytes);
        OdXDataIteratorImpl preR21;
        walk(preR21, items, readItems);
        OdXDataR21IteratorImpl r21;
        walk(r21, items, readItems);
        OdR12FileContext context;
        context.appNames().append(u"ACAD");
        context.appNames().append(u"PE_URL");
        OdDwgR12XDataIteratorImpl r12;
        r12.setContext(&context);
        walk(r12, items, readItems);
        FUZZ_CHECK(items.size() == bytes.size());
    }

    if (bytes.empty() || bytes.size() > 0xFFFF)
        return 0;
    OdSmartPtr<FuzzXDataObject> pObject = OdRxObjectImpl<FuzzXDataObject>::createObject();
    OdDbXDataBuffer buffer;
    buffer.m_bOlder = older ? 1 : 0;
    OdDbRegAppRef app(OdString(u"PE_URL"));
    const OdBinaryData items = dataOf(bytes);
    OdDbXDataBlock(&buffer).setAppData(app, OdUInt16(items.size()), items.getPtr(), nullptr);
    pObject->impl()->m_pXData = new OdDbXDataBuffer(buffer);
    checkConversion(pObject, older);

    const OdDbHyperlinkCollectionPtr pLinks = OdDbHyperlinkCollectionImpl::createObject();
    try {
        OdDbEntityHyperlinkPEImpl::appendHyperlinks(pObject, pLinks, false);
    } catch (const OdError& e) {
        FUZZ_CHECK(expectedXDataError(e.code()) || e.code() == eInvalidVariantType);
    }
    return 0;
}
