// Xrecord data over arbitrary bytes, in the layout the first byte picks (bit 0: pre-R21, else
// R21).
//   - Walked with the iterator's advance: every step moves forward within the data, and the
//     walk ends at the end or with 28 (an item that does not fit) or 67 (a code without a
//     layout).
//   - Read with readChain: a chain, or with a status 28 or 67 and no chain. A chain read is
//     written back into a new xrecord of the same layout (refused only with 5, a text too long
//     for the layout's length field) and reads back as the same items (texts compared where
//     both code pages hold them alike).
#include "FuzzInput.h"

#include "db/objects/OdDbXrecord.h"
#include "runtime/OdCharMapper.h"
#include "runtime/testing/FakeSystemServices.h"

#include <cstring>

namespace {

struct Toolkit {
    Toolkit() { OdResBuf::rxInit(); }
    FakeSystemServices system;
};

bool expectedXrecordError(OdResult code)
{
    return code == eInvalidIndex || code == eWrongValueType;
}

bool plainXrecordText(const OdString& text)
{
    for (int i = 0; i < text.getLength(); ++i) {
        if (text.getAt(i) < 0x20 || text.getAt(i) > 0x7E)
            return false;
    }
    return true;
}

bool sameXrecordItem(const OdResBuf* a, const OdResBuf* b)
{
    if (a->restype() != b->restype())
        return false;
    switch (groupCodeTypeClass(a->restype())) {
    case 1:
    case 2:
    case 11:
    case 12: return !plainXrecordText(a->getString()) || a->getString() == b->getString();
    case 3: return a->getBool() == b->getBool();
    case 4: return a->getInt8() == b->getInt8();
    case 5: return a->getInt16() == b->getInt16();
    case 6: return a->getInt32() == b->getInt32();
    case 7:
    case 8: return a->getDouble() == b->getDouble();  // read values are never NaN
    case 9: return a->getPoint3d() == b->getPoint3d();
    case 10: {
        const OdBinaryData& x = a->getBinaryChunk();
        const OdBinaryData& y = b->getBinaryChunk();
        return x.size() == y.size() && (x.isEmpty() || std::memcmp(x.getPtr(), y.getPtr(), x.size()) == 0);
    }
    case 18: return a->getInt64() == b->getInt64();
    default: return a->restype() >= 5000 || OdUInt64(a->getHandle()) == OdUInt64(b->getHandle());
    }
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

    OdDbXrecordPtr pXrecord = OdRxObjectImpl<OdDbXrecord>::createObject();
    pXrecord->setOlderLayout(older);
    OdBinaryData& stored = pXrecord->data();
    stored.resize(OdBinaryData::size_type(bytes.size()));
    if (!bytes.empty())
        std::memcpy(stored.asArrayPtr(), bytes.data(), bytes.size());

    const OdDbXrecordIteratorPtr pIter = pXrecord->createIterator();
    try {
        OdUInt32 before = pIter->impl()->position();
        while (pIter->advance()) {
            FUZZ_CHECK(pIter->impl()->position() > before && pIter->impl()->position() < bytes.size());
            before = pIter->impl()->position();
        }
    } catch (const OdError& e) {
        FUZZ_CHECK(expectedXrecordError(e.code()));
    }

    OdResult status = eOk;
    const OdResBufPtr pChain = pXrecord->readChain(&status);
    if (status != eOk) {
        FUZZ_CHECK(expectedXrecordError(status) && !pChain);
        return 0;
    }
    FUZZ_CHECK(bytes.empty() == !pChain);
    OdDbXrecordPtr pCopy = OdRxObjectImpl<OdDbXrecord>::createObject();
    pCopy->setOlderLayout(older);
    try {
        pCopy->writeChain(pChain.get());
    } catch (const OdError& e) {
        FUZZ_CHECK(e.code() == eInvalidInput && pCopy->data().isEmpty());
        return 0;
    }
    const OdResBufPtr pBack = pCopy->readChain();
    OdResBufPtr a = pChain;
    OdResBufPtr b = pBack;
    for (; a && b; a = a->next(), b = b->next())
        FUZZ_CHECK(sameXrecordItem(a.get(), b.get()));
    FUZZ_CHECK(!a && !b);
    return 0;
}
