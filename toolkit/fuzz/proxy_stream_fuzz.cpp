// The bounded reads of the proxy-graphics stream driven by a script over arbitrary bytes: the
// first byte gives the script's length, that many bytes pick the reads (an id, an optional word
// or a 16-bit array whose count the next four script bytes give), and the rest is the stream,
// over a small database.
//   - A read gives its value or fails with 46; a failed read moves nothing.
//   - The position never passes the size; a read moves by exactly what it takes: 8 for an id,
//     4 for a word (0 at the end, where it answers 0), (2n + 3) & ~3 for n values, whose
//     pointer is where the position stood.
//   - An id read never adds a stub to the database.
#include "FuzzDatabase.h"
#include "FuzzInput.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "db/filers/ProxyGraphicsStream.h"
#include "db/objects/OdDbObjectClasses.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <vector>

namespace {

FuzzDatabase& toolkit()
{
    static FuzzDatabase* pToolkit = new FuzzDatabase;  // kept to the end of the process
    return *pToolkit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDatabase& tk = toolkit();
    FuzzInput in(data, size);
    const size_t scriptLength = in.take<uint8_t>();
    const std::string script = in.takeBytes(scriptLength);
    const std::string bytes = in.takeBytes(in.remaining());
    std::vector<OdUInt8> buffer(bytes.begin(), bytes.end());

    OdStaticRxObject<ProxyGraphicsStream> stream;
    stream.m_pData = buffer.data();
    stream.m_nLength = buffer.size();
    stream.m_pDb = tk.pDb.get();
    const OdUInt32 stubs = tk.pDb->impl()->idMap().size();

    FuzzInput steps(reinterpret_cast<const uint8_t*>(script.data()), script.size());
    while (!steps.empty()) {
        const unsigned op = steps.take<uint8_t>() % 3;
        const OdUInt32 n = op == 2 ? steps.take<uint32_t>() : 0;
        const OdUInt64 before = stream.m_nPosition;
        const bool atEnd = stream.isEof();
        OdUInt64 taken = 0;
        try {
            switch (op) {
            case 0:
                stream.readObjectId();
                taken = 8;
                break;
            case 1:
                stream.readOptionalInt32();
                taken = atEnd ? 0 : 4;
                break;
            default: {
                const OdUInt16* p = stream.takeInt16Array(n);
                FUZZ_CHECK(reinterpret_cast<const OdUInt8*>(p) == buffer.data() + before);
                taken = (2 * OdUInt64(n) + 3) & ~OdUInt64(3);
                break;
            }
            }
        } catch (const OdError& e) {
            FUZZ_CHECK(e.code() == eEndOfFile);
            FUZZ_CHECK(stream.m_nPosition == before);
            continue;
        }
        FUZZ_CHECK(stream.m_nPosition == before + taken);
        FUZZ_CHECK(stream.m_nPosition <= stream.m_nLength);
    }
    FUZZ_CHECK(tk.pDb->impl()->idMap().size() == stubs);
    return 0;
}
