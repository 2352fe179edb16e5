#pragma once
// Test support: the classes a material node's stream form makes objects of (the
// variant values, the texture descriptions with file textures made by the given
// constructor, and the parametric textures), registered for the life of the
// object.

#include "gi/material/OdGiParametricTextureSource.h"
#include "gi/traits/OdGiVariant.h"
#include "runtime/OdRxClass.h"

class MaterialStreamClasses {
public:
    explicit MaterialStreamClasses(OdPseudoConstructorType fileTextureConstructor)
    {
        OdGiVariant::rxInit();
        OdGiVariantColorContainer::rxInit();
        OdGiVariantTableContainer::rxInit();
        OdGiTextureSource::rxInit();
        OdGiImageTextureSource::rxInit();
        OdGiFileTextureSource::rxInit();
        OdGiFileTextureSource::desc()->setConstructor(fileTextureConstructor);
        OdGiProceduralTextureSource::rxInit();
        OdGiParametricTextureSource::rxInit();
    }
    // A test may have removed the file texture class itself.
    ~MaterialStreamClasses()
    {
        OdGiParametricTextureSource::rxUninit();
        OdGiProceduralTextureSource::rxUninit();
        if (OdGiFileTextureSource::desc())
            OdGiFileTextureSource::rxUninit();
        OdGiImageTextureSource::rxUninit();
        OdGiTextureSource::rxUninit();
        OdGiVariantTableContainer::rxUninit();
        OdGiVariantColorContainer::rxUninit();
        OdGiVariant::rxUninit();
    }
    MaterialStreamClasses(const MaterialStreamClasses&) = delete;
    MaterialStreamClasses& operator=(const MaterialStreamClasses&) = delete;
};
