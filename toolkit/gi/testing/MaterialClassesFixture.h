#pragma once
// Test support: the material classes and the test's texture descriptions
// registered for the life of a test (TestTextureSources.h), with an image server
// on the raster loader's class. A test that removes a class itself registers it
// again before it ends.

#include "gi/testing/TestTextureSources.h"

#include <gtest/gtest.h>

class MaterialClassesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerTestTextureClasses();
        m_pServer = installTestImageServer();
    }
    void TearDown() override
    {
        OdGiRasterImageLoader::desc()->removeExtension(OdGiRasterImageLoaderPE::desc());
        unregisterTestTextureClasses();
    }

    // Serves a 32-bit image under the name.
    void serveImage(const OdString& name, const TestTextureImage& image)
    {
        m_pServer->images[name] = OdGiRasterImageBGRA32::createObject(&image.record, 2);
    }
    static const OdRxClass* defaultDataClass() { return OdGiDefaultMaterialTextureDataImpl::desc(); }

    OdSmartPtr<TestImageServer> m_pServer;
};
