// Times texture entries filling their data: a banded and a veined texture of
// 256 x 256 pixels generated into one pixel array, and a 1024 x 1024 image file
// read into a buffer and copied once into the texture data; and a second entry
// taking that file's data from a manager instead of reading it again.

#include "gi/material/OdGiMaterialTextureEntry.h"
#include "gi/material/OdGiNoiseGenerator.h"
#include "gi/testing/TestTextureSources.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Each benchmark prepares the shared classes and image through registerMaterialBenchClasses,
// builds its entry outside the timed loop, and then loads into that same entry on each pass, so
// what is timed is a repeated load, without the entry's creation. The image server lives in a
// function-local static that the setup fills once. The generated and file cases report pixels a
// second, while the manager case reports time alone.
constexpr OdUInt32 kGeneratedSide = 256;
constexpr OdUInt32 kFileSide = 1024;

OdSmartPtr<TestImageServer>& materialBenchServer()
{
    // Null until registerMaterialBenchClasses assigns it; the static pointer then holds the server
    // until the program ends.
    static OdSmartPtr<TestImageServer> pServer;
    return pServer;
}

// The classes and the image file stay for the program's run.
void registerMaterialBenchClasses()
{
    // The initialiser of a local static runs once, so each benchmark can call this function
    // without registering the classes twice.
    static const bool registered = [] {
        registerTestTextureClasses();
        // Static because the address of its record goes to the raster image below, which is still
        // used after this lambda has returned.
        static TestTextureImage image(kFileSide, kFileSide, std::vector<OdUInt32>(kFileSide * kFileSide, 0xFF336699u));
        // The server has to be stored before the next line, which dereferences it to add the image
        // under the name the benchmarks ask for.
        materialBenchServer() = installTestImageServer();
        materialBenchServer()->images[u"wood.png"] = OdGiRasterImageBGRA32::createObject(&image.record, 2);
        return true;
    }();
    (void)registered;
}

const OdRxClass* materialBenchDataClass()
{
    return OdGiDefaultMaterialTextureDataImpl::desc();
}

template <class TSource>
void generateTexture(benchmark::State& state)
{
    registerMaterialBenchClasses();
    OdSmartPtr<TSource> pSource;
    // makeTestTexture also sets pSource through its address, so the colours can be set only after
    // this call.
    OdGiTextureSourcePtr pTexture = makeTestTexture(&pSource);
    pSource->c1.color.setRGB(200, 150, 90);
    pSource->c2.color.setRGB(90, 50, 20);
    OdGiMaterialTextureEntryPtr pEntry = OdGiMaterialTextureEntry::createObject();
    pEntry->setSize(kGeneratedSide, kGeneratedSide);
    for (auto _ : state) {
        const bool bLoaded = pEntry->loadTexture(OdGiTextureDeviceInfo(), materialBenchDataClass(), nullptr,
                                                 pTexture, nullptr);
        benchmark::DoNotOptimize(bLoaded);
    }
    // One pass counts 256 x 256 = 65,536 pixels.
    state.SetItemsProcessed(state.iterations() * kGeneratedSide * kGeneratedSide);
}

void BM_TextureEntryBanded256(benchmark::State& state)
{
    generateTexture<TestBandedTexture>(state);
}
BENCHMARK(BM_TextureEntryBanded256)->Unit(benchmark::kMillisecond);

void BM_TextureEntryVeined256(benchmark::State& state)
{
    generateTexture<TestVeinedTexture>(state);
}
BENCHMARK(BM_TextureEntryVeined256)->Unit(benchmark::kMillisecond);

void BM_TextureEntryFile1024(benchmark::State& state)
{
    registerMaterialBenchClasses();
    OdGiMaterialTextureEntryPtr pEntry = OdGiMaterialTextureEntry::createObject();
    for (auto _ : state) {
        const bool bLoaded =
            pEntry->loadFileTexture(OdGiTextureDeviceInfo(), materialBenchDataClass(), nullptr, u"wood.png", nullptr);
        benchmark::DoNotOptimize(bLoaded);
    }
    state.SetItemsProcessed(state.iterations() * kFileSide * kFileSide);
}
BENCHMARK(BM_TextureEntryFile1024)->Unit(benchmark::kMillisecond);

void BM_TextureEntryFileFromManager(benchmark::State& state)
{
    registerMaterialBenchClasses();
    OdGiMaterialTextureManagerPtr pManager = OdGiMaterialTextureManager::createObject();
    OdGiMaterialTextureEntryPtr pFirst = OdGiMaterialTextureEntry::createObject();
    // This untimed load gives the manager the file's data before the loop starts, so even the
    // first timed pass can take it from there. The name, data class and manager must match those
    // in the loop.
    pFirst->loadFileTexture(OdGiTextureDeviceInfo(), materialBenchDataClass(), nullptr, u"wood.png", pManager.get());
    OdGiMaterialTextureEntryPtr pEntry = OdGiMaterialTextureEntry::createObject();
    for (auto _ : state) {
        const bool bLoaded = pEntry->loadFileTexture(OdGiTextureDeviceInfo(), materialBenchDataClass(), nullptr,
                                                     u"wood.png", pManager.get());
        benchmark::DoNotOptimize(bLoaded);
    }
}
BENCHMARK(BM_TextureEntryFileFromManager)->Unit(benchmark::kMicrosecond);

}  // namespace
