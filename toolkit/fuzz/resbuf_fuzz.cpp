// Result-buffer chains read from arbitrary bytes through the raw-image filer of the undo records
// (over a memory stream, ids stored as handles of a small database, since its in-process ids mean
// nothing in a file), one buffer after another until the bytes run out.
//   - A read gives a buffer or fails with 46 (the data ends inside a value, or a chunk longer than
//     what is left: nothing is allocated for it) or 67 (a code without a value class).
//   - The position never passes the length, and every buffer read moves it on.
//   - Each buffer read, written to a second filer and read back, gives the same code and takes
//     exactly the bytes written.
#include "FuzzDatabase.h"
#include "FuzzInput.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbDwgCopyFiler.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "db/core/OdResBufFiling.h"
#include "db/objects/OdDbObjectClasses.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

namespace {

// The undo records' filer over a stream of its own, ids as 64-bit handles looked up (never made)
// in the database.
class HandleIdFiler : public OdDbDwgCopyFiler {
public:
    void open(OdDbDatabase* pDb)
    {
        m_pDb = pDb;
        setStream(OdMemoryStreamImpl<OdStreamBuf>::createObject());
    }
    OdDb::FilerType filerType() const override { return OdDb::kUndoFiler; }
    OdDbDatabase* database() const override { return m_pDb; }
    int dwgVersion(int* pMaintenance = nullptr) const override
    {
        if (pMaintenance)
            *pMaintenance = 105;
        return 31;
    }
    OdDbObjectId readSoftOwnershipId() override { return readId(); }
    OdDbObjectId readHardOwnershipId() override { return readId(); }
    OdDbObjectId readSoftPointerId() override { return readId(); }
    OdDbObjectId readHardPointerId() override { return readId(); }
    void writeSoftOwnershipId(const OdDbObjectId& id) override { writeId(id); }
    void writeHardOwnershipId(const OdDbObjectId& id) override { writeId(id); }
    void writeSoftPointerId(const OdDbObjectId& id) override { writeId(id); }
    void writeHardPointerId(const OdDbObjectId& id) override { writeId(id); }

private:
    OdDbObjectId readId() { return m_pDb->objectIdForHandle(OdDbHandle(OdUInt64(readInt64())), false); }
    void writeId(const OdDbObjectId& id) { writeInt64(OdInt64(OdUInt64(id.getHandle()))); }

    OdDbDatabase* m_pDb = nullptr;
};

struct ResBufToolkit {
    ResBufToolkit()
    {
        OdDbObject::rxInit();
        OdDbDatabase::rxInit();
        OdDbFiler::rxInit();
        odDbInitObjectClasses();
        OdResBuf::rxInit();
        pDb = OdDbDatabase::createObject(&host);
    }
    FakeSystemServices system;
    OdStaticRxObject<QuietFuzzHost> host;
    OdDbDatabasePtr pDb;
};

ResBufToolkit& toolkit()
{
    static ResBufToolkit* pToolkit = new ResBufToolkit;  // kept to the end of the process
    return *pToolkit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResBufToolkit& tk = toolkit();
    OdStaticRxObject<HandleIdFiler> in;
    in.open(tk.pDb);
    in.stream()->putBytes(data, OdUInt32(size));
    in.stream()->rewind();
    OdStaticRxObject<HandleIdFiler> out;
    out.open(tk.pDb);

    OdResBufPtr pFirst;
    OdResBufPtr pLast;
    while (!in.stream()->isEof()) {
        const OdUInt64 before = in.tell();
        OdResBufPtr pRb;
        try {
            pRb = readResBuf(&in);
        } catch (const OdError& e) {
            FUZZ_CHECK(e.code() == eEndOfFile || e.code() == eWrongValueType);
            break;
        }
        FUZZ_CHECK(in.tell() > before && in.tell() <= size);
        if (pLast)
            pLast->setNext(pRb);
        else
            pFirst = pRb;
        pLast = pRb;

        out.stream()->rewind();
        out.stream()->truncate();
        writeResBuf(&out, pRb);
        const OdUInt64 written = out.stream()->length();
        out.stream()->rewind();
        const OdResBufPtr pBack = readResBuf(&out);
        FUZZ_CHECK(pBack->restype() == pRb->restype());
        FUZZ_CHECK(out.tell() == written);
    }
    return 0;
}
