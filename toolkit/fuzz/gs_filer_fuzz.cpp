// The graphics-cache filer reading arbitrary bytes. An input is a script and a stream:
//   byte 0: the script's length L; bytes 1..L: the script; byte L+1: a section id whose read bit
//   is cleared (64 and above: none); the rest: the stream, whose header the filer checks first.
// The reader loops over readSection; inside each section it runs the script, one operation a
// byte (every primitive kind, strings, hashes, handles, classes, pointers with substitution,
// nested sections, skips and rewinds), then checkEOF. After the loop the substitutions are made.
//   - Every failure is OdError 5 or 46; nothing else escapes.
//   - The position never passes the length, and the loop ends (rewinds can revisit a section, so
//     the passes are bounded too).
#include "FuzzInput.h"

#include "db/core/OdDbStub.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/filer/OdGsFilerDbHashPE.h"
#include "gs/filer/OdGsModuleServices.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/testing/FakeSystemServices.h"

#include <functional>
#include <vector>

namespace {

// A database with two objects, handles 1 and 2, and a 4-byte hash.
class FuzzGsDb : public OdRxObject {
    OD_RX_DECLARE_CLASS(FuzzGsDb)

public:
    OdDbStub first{nullptr, 1};
    OdDbStub second{nullptr, 2};
};
OD_RX_DEFINE_CLASS(FuzzGsDb, OdRxObject)

class FuzzDatabasePE : public OdDbBaseDatabasePE {
public:
    OdDbStub* getObjectId(OdRxObject* pDb, OdUInt64 handle) const override
    {
        auto* pFuzzDb = static_cast<FuzzGsDb*>(pDb);
        return handle == 1 ? &pFuzzDb->first : handle == 2 ? &pFuzzDb->second : nullptr;
    }
    OdUInt64 handleOf(OdDbStub* id) const override { return odDbStubHandle(id); }
};

class FuzzHashPE : public OdGsFilerDbHashPE {
public:
    void hash(OdBinaryData& hash, const OdRxObject*) const override
    {
        hash.clear();
        for (OdUInt8 byte : {0xDE, 0xAD, 0xBE, 0xEF})
            hash.push_back(byte);
    }
};

struct GsFilerToolkit {
    GsFilerToolkit()
    {
        OdGsFiler::rxInit();
        OdGsFilerCreatorPE::rxInit();
        OdGsFilerDbHashPE::rxInit();
        OdDbBaseDatabasePE::rxInit();
        FuzzGsDb::g_pDesc = odrxRegisterClass(u"FuzzGsDb", OdRxObject::desc(),
                                              [] { return OdRxObjectPtr(OdRxObjectImpl<FuzzGsDb>::createObject()); });
        FuzzGsDb::desc()->addExtension(OdDbBaseDatabasePE::desc(), &databasePE);
        FuzzGsDb::desc()->addExtension(OdGsFilerDbHashPE::desc(), &hashPE);
        OdGsModuleServices::loadExtensionTable();
        pDb = OdRxObjectImpl<FuzzGsDb>::createObject().get();
    }
    FakeSystemServices system;
    OdStaticRxObject<FuzzDatabasePE> databasePE;
    OdStaticRxObject<FuzzHashPE> hashPE;
    OdRxObjectPtr pDb;
};

GsFilerToolkit& toolkit()
{
    static GsFilerToolkit* pToolkit = new GsFilerToolkit;  // kept to the end of the process
    return *pToolkit;
}

// Where pointers read are rewired to.
struct Slots {
    void* values[16] = {};
    unsigned next = 0;
};

typedef std::function<void(OdGsFiler&, Slots&)> Operation;

std::vector<Operation> operations()
{
    std::vector<Operation> ops;
#define ADD_VALUE(Name, Type) ops.push_back([](OdGsFiler& f, Slots&) { (void)f.read##Name(); });
#define ADD_BLOCK(Name, Width)                   \
    ops.push_back([](OdGsFiler& f, Slots&) {     \
        OdUInt8 block[Width];                    \
        f.read##Name(block);                     \
    });
    ODGS_FILER_VALUE_PRIMITIVES(ADD_VALUE)
    ODGS_FILER_BLOCK_PRIMITIVES(ADD_BLOCK)
#undef ADD_VALUE
#undef ADD_BLOCK
    ops.push_back([](OdGsFiler& f, Slots&) {
        OdString text;
        f.readString(text);
    });
    ops.push_back([](OdGsFiler& f, Slots&) {
        OdAnsiString text;
        f.readAnsiString(text);
    });
    ops.push_back([](OdGsFiler& f, Slots&) { (void)f.readHandle(); });
    ops.push_back([](OdGsFiler& f, Slots&) { (void)f.readClass(); });
    ops.push_back([](OdGsFiler& f, Slots&) { (void)f.checkDbHash(f.getDatabase()); });
    ops.push_back([](OdGsFiler& f, Slots& slots) {
        // A pointer field waiting for the object its number names, and the slot itself
        // announced as the new home of the same number.
        void* pKey = f.readPointer();
        void** ppSlot = &slots.values[slots.next++ % 16];
        f.getSubstitutor()->requestValueSubstitution(ppSlot, &pKey, sizeof(void*), true, true);
        f.getSubstitutor()->registerSubstitution(&pKey, &ppSlot, sizeof(void*), true, false);
    });
    ops.push_back([](OdGsFiler& f, Slots&) {
        if (f.readSection() != -1)
            f.checkEOF();
    });
    ops.push_back([](OdGsFiler& f, Slots&) { f.skipSection(); });
    ops.push_back([](OdGsFiler& f, Slots&) { f.rewindSection(); });
    return ops;
}

bool expectedFailure(const OdError& e) { return e.code() == eInvalidInput || e.code() == eEndOfFile; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<Operation> kOperations = operations();
    GsFilerToolkit& kit = toolkit();
    FuzzInput in(data, size);
    const std::string script = in.takeBytes(in.take<uint8_t>());
    const OdUInt32 disabled = in.take<uint8_t>();
    const std::string bytes = in.takeBytes(in.remaining());

    OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
    if (!bytes.empty())
        pStream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    pStream->rewind();
    OdGsFilerPtr pFiler;
    try {
        pFiler = OdGsFilerCreatorPEImpl::instance()->createFiler(pStream, false, kit.pDb);
    } catch (const OdError& e) {
        FUZZ_CHECK(expectedFailure(e));
        return 0;
    }
    if (!pFiler)
        return 0;
    pFiler->setReadSection(disabled, false);
    Slots slots;
    try {
        // Rewinds may bring a pass back to a section already read: the passes are counted.
        int passes = 0;
        for (int section = pFiler->readSection(); section != -1 && passes < 256;
             section = pFiler->readSection(), ++passes) {
            for (unsigned char op : script) {
                kOperations[op % kOperations.size()](*pFiler, slots);
                FUZZ_CHECK(pStream->tell() <= pStream->length());
            }
            pFiler->checkEOF();
        }
    } catch (const OdError& e) {
        FUZZ_CHECK(expectedFailure(e));
    }
    FUZZ_CHECK(pStream->tell() <= pStream->length());
    pFiler->makeSubstitutions(true);
    return 0;
}
