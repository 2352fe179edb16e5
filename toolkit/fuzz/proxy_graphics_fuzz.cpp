// Arbitrary bytes as an entity's stored graphics, replayed into a recording world draw over a
// small database (layer "0", the three standard linetypes, a few handles) with test fonts.
//   - Decoding draws or ends with an OdError: 46 for a stream cut short or a count, size or
//     index it cannot hold, 83 for a bad embedded polyline, 5 for a degenerate text direction.
//   - Whatever happens, the world draw is back at the transform depth it was given.
//   - The world draw asks to stop after 2,000 calls, so that a row of 2^31 dots ends.
// The first byte chooses the drawing code page (0 or a double-byte one); the rest is the stream.
#include "FuzzDatabase.h"
#include "FuzzInput.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "db/filers/ProxyGraphicsDecoder.h"
#include "db/filers/testing/ProxyRecordingWorldDraw.h"
#include "db/objects/OdDbObjectClasses.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/TestFontServices.h"

#include <cstdlib>

namespace {

struct Toolkit {
    Toolkit()
    {
        OdDbObject::rxInit();
        OdDbDatabase::rxInit();
        OdDbFiler::rxInit();
        odDbInitObjectClasses();
        pDb = OdDbDatabase::createObject(&host);
    }
    FakeSystemServices system;
    RegisteredTestFontServices fonts;
    OdStaticRxObject<QuietFuzzHost> host;
    OdDbDatabasePtr pDb;
};

Toolkit& toolkit()
{
    static Toolkit* pToolkit = new Toolkit;  // kept to the end of the process
    return *pToolkit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Toolkit& tk = toolkit();
    FuzzInput in(data, size);
    tk.pDb->setCodePage(in.takeBool() ? 24 : 0);
    const std::string stream = in.takeBytes(in.remaining());

    ProxyRecordingWorldDraw draw;
    draw.abortAfter = 2000;
    try {
        odDrawProxyGraphics(stream.data(), stream.size(), tk.pDb, &draw);
    } catch (const OdError& e) {
        const OdResult code = e.code();
        if (code != eEndOfFile && code != OdResult(83) && code != eInvalidInput)
            std::abort();
    }
    if (draw.recorder().depth != 0)
        std::abort();
    return 0;
}
