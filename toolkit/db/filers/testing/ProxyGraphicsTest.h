#pragma once
// Test support: a fixture that decodes built streams over a database with the
// object classes and test fonts, into a recording world draw.

#include "db/filers/ProxyGraphicsDecoder.h"
#include "db/filers/testing/GrStreamBuilder.h"
#include "db/filers/testing/ProxyRecordingWorldDraw.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestFontServices.h"

class ProxyGraphicsTest : public EntityTest {
protected:
    // eOk, or the code of the OdError the decoding ended with.
    OdResult decode(const GrStreamBuilder& stream)
    {
        return odErrorCodeOf([&] { odDrawProxyGraphics(stream.bytes.data(), stream.bytes.size(), pDb, &draw); });
    }
    ProxyRecordingGeometry& geometry() { return draw.recorder(); }

    RegisteredTestFontServices fonts;
    ProxyRecordingWorldDraw draw;
};
