#pragma once
// Test support: small texture descriptions of the tests' own (the toolkit only
// declares them): file textures that are the same texture when their names are
// equal, an image texture that names no file, banded and veined textures with
// settable colours, and a procedural kind the toolkit cannot generate. Images are
// served by name through a raster loader extension on the loader's class, which
// remembers what it was asked for.
//
// registerTestTextureClasses registers the material classes in the order of the
// graphics-interface module's start-up, with the description classes before
// them (file descriptions made by TestFileTexture); unregisterTestTextureClasses
// removes them in reverse.

#include "gi/context/OdGiRasterImageBGRA32.h"
#include "gi/material/OdGiBandedTextureSource.h"
#include "gi/material/OdGiMaterialItem.h"
#include "gi/material/OdGiNoiseGenerator.h"
#include "gi/vectorizer/OdGiRasterImageLoader.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

#include <map>
#include <vector>

class TestFileTexture : public OdGiFileTextureSource {
public:
    bool sameTexture(const OdGiTextureSource* pOther) const override
    {
        const auto* pFile = dynamic_cast<const OdGiFileTextureSource*>(pOther);
        return pFile && pFile->fileName() == m_name;
    }
    void setFileName(const OdString& fileName) override { m_name = fileName; }
    OdString fileName() const override { return m_name; }

    static OdRxObjectPtr pseudoConstructor()
    {
        return OdRxObjectPtr(OdRxObjectImpl<TestFileTexture, OdGiFileTextureSource>::createObject());
    }
    static OdGiTextureSourcePtr named(const OdString& name)
    {
        OdSmartPtr<OdGiFileTextureSource> p = OdRxObjectImpl<TestFileTexture, OdGiFileTextureSource>::createObject();
        p->setFileName(name);
        return OdGiTextureSourcePtr(p.get());
    }

private:
    OdString m_name;
};

// An image texture that names no file.
class TestImageTexture : public OdGiImageTextureSource {
public:
    bool sameTexture(const OdGiTextureSource* pOther) const override { return pOther == this; }
};

// A procedural kind without a built-in generator.
class TestOtherProcedural : public OdGiProceduralTextureSource {
public:
    bool sameTexture(const OdGiTextureSource* pOther) const override { return pOther == this; }
};

class TestBandedTexture : public OdGiBandedTextureSource {
public:
    bool sameTexture(const OdGiTextureSource* pOther) const override { return pOther == this; }
    const OdGiMaterialColorRecord* colour1() const override { return &c1; }
    const OdGiMaterialColorRecord* colour2() const override { return &c2; }
    double bandNoiseAmount() const override { return noiseAmount; }
    double bandFrequency() const override { return frequency; }
    double bandWidth() const override { return width; }

    OdGiMaterialColorRecord c1, c2;
    double noiseAmount = 0.0, frequency = 1.0, width = 1.0;
};

class TestVeinedTexture : public OdGiVeinedTextureSource {
public:
    bool sameTexture(const OdGiTextureSource* pOther) const override { return pOther == this; }
    const OdGiMaterialColorRecord* colour1() const override { return &c1; }
    const OdGiMaterialColorRecord* colour2() const override { return &c2; }
    double veinTurbulence() const override { return turbulence; }
    double veinNoiseSize() const override { return noiseSize; }

    OdGiMaterialColorRecord c1, c2;
    double turbulence = 1.0, noiseSize = 1.0;
};

template <class T>
OdGiTextureSourcePtr makeTestTexture(OdSmartPtr<T>* pOut = nullptr)
{
    OdSmartPtr<T> p = OdRxObjectImpl<T>::createObject();
    if (pOut)
        *pOut = p;
    return OdGiTextureSourcePtr(p.get());
}

// A 32-bit image over its own pixels, 0xAARRGGBB.
struct TestTextureImage {
    TestTextureImage(OdUInt32 w, OdUInt32 h, std::vector<OdUInt32> words = {}) : pixels(std::move(words))
    {
        pixels.resize(std::size_t(w) * h);
        record.pixels = pixels.empty() ? nullptr : reinterpret_cast<OdUInt8*>(pixels.data());
        record.width = w;
        record.height = h;
    }
    std::vector<OdUInt32> pixels;
    OdGiImageBGRA32 record;
};

// Serves the images it was given by file name and remembers the names asked for.
class TestImageServer : public OdGiRasterImageLoaderPE {
public:
    void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName, OdRxObject*) const override
    {
        asked.push_back(fileName);
        const auto it = images.find(fileName);
        result = it == images.end() ? OdGiRasterImagePtr() : it->second;
    }
    std::map<OdString, OdGiRasterImagePtr> images;
    mutable std::vector<OdString> asked;
};

inline void registerTestTextureClasses()
{
    OdGiTextureSource::rxInit();
    OdGiImageTextureSource::rxInit();
    OdGiFileTextureSource::rxInit();
    OdGiFileTextureSource::desc()->setConstructor(&TestFileTexture::pseudoConstructor);
    OdGiProceduralTextureSource::rxInit();
    OdGiBandedTextureSource::rxInit();
    OdGiVeinedTextureSource::rxInit();
    OdGiProceduralGeneratorPE::rxInit();
    OdGiProceduralGenerator::rxInit();
    OdGiMaterialTextureData::rxInit();
    OdGiDefaultMaterialTextureDataImpl::rxInit();
    OdGiMaterialTextureLoadPE::rxInit();
    OdGiMaterialTextureLoaderExt::rxInit();
    OdGiMaterialTextureManager::rxInit();
    OdGiMaterialTextureEntry::rxInit();
    OdGiMaterialItem::rxInit();
    OdGiMaterialRenderItem::rxInit();
    OdGiNoiseGenerator::rxInit();
    OdGiRasterImageLoaderPE::rxInit();
    OdGiRasterImageLoader::rxInit();
}

inline void unregisterTestTextureClasses()
{
    OdGiRasterImageLoader::rxUninit();
    OdGiRasterImageLoaderPE::rxUninit();
    OdGiNoiseGenerator::rxUninit();
    OdGiMaterialRenderItem::rxUninit();
    OdGiMaterialItem::rxUninit();
    OdGiMaterialTextureEntry::rxUninit();
    OdGiMaterialTextureManager::rxUninit();
    OdGiMaterialTextureLoaderExt::rxUninit();
    OdGiMaterialTextureLoadPE::rxUninit();
    OdGiDefaultMaterialTextureDataImpl::rxUninit();
    OdGiMaterialTextureData::rxUninit();
    OdGiProceduralGenerator::rxUninit();
    OdGiProceduralGeneratorPE::rxUninit();
    OdGiVeinedTextureSource::rxUninit();
    OdGiBandedTextureSource::rxUninit();
    OdGiProceduralTextureSource::rxUninit();
    OdGiFileTextureSource::rxUninit();
    OdGiImageTextureSource::rxUninit();
    OdGiTextureSource::rxUninit();
}

// A new image server attached to the loader's class (registered).
inline OdSmartPtr<TestImageServer> installTestImageServer()
{
    OdSmartPtr<TestImageServer> pServer = OdRxObjectImpl<TestImageServer>::createObject();
    OdGiRasterImageLoader::desc()->addExtension(OdGiRasterImageLoaderPE::desc(), pServer.get());
    return pServer;
}
