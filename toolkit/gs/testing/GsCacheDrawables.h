#pragma once
// Test support for cache nodes of layers and materials: persistent drawables a
// model opens by id from one table, a layer that writes chosen traits and answers
// its world draw as told, and a material that writes chosen properties and counts
// its reads.

#include "gi/material/OdGiMaterialTraitsData.h"
#include "gi/vectorizer/OdGiLayerTraitsTaker.h"
#include "gs/testing/GsTestObjects.h"

#include <map>

// The drawables models open by id while a test runs (setOpenDrawableFn(&openTestDrawable)).
inline std::map<OdDbStub*, OdGiDrawable*>& testDrawableTable()
{
    static std::map<OdDbStub*, OdGiDrawable*> table;
    return table;
}

inline OdSmartPtr<OdGiDrawable> openTestDrawable(OdDbStub* id)
{
    auto it = testDrawableTable().find(id);
    return it == testDrawableTable().end() ? OdSmartPtr<OdGiDrawable>() : OdSmartPtr<OdGiDrawable>(it->second);
}

// Lists the drawable under its id for its life.
class TableDrawable : public TestRootDrawable {
public:
    void list(OdDbStub* id)
    {
        m_id = id;
        testDrawableTable()[id] = this;
    }
    ~TableDrawable() override
    {
        if (m_id)
            testDrawableTable().erase(m_id);
    }
};

class TestLayer : public TableDrawable {
public:
    OdGiLayerTraitsData traits;   // flags are answered by applyTraits
    bool bWorldComplete = true;
    mutable int reads = 0;
    mutable int viewportDraws = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        ++reads;
        if (auto* pTaker = dynamic_cast<OdGiLayerTraitsTaker*>(pTraits)) {
            pTaker->setTrueColor(traits.color);
            pTaker->setLineWeight(traits.lineWeight);
            pTaker->setLineType(traits.lineType);
            pTaker->setPlotStyleName(traits.plotStyleNameType, traits.plotStyleNameId);
            pTaker->setMaterial(traits.material);
            pTaker->setTransparency(traits.transparency);
        }
        return traits.flags;
    }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return bWorldComplete; }
    void drawViewportImpl(OdGiViewportDraw*) const override { ++viewportDraws; }
};
typedef OdSmartPtr<TestLayer> TestLayerPtr;

class TestMaterial : public TableDrawable {
public:
    OdGiMaterialTraitsData properties;
    mutable int reads = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        ++reads;
        auto* pMaterial = dynamic_cast<OdGiMaterialTraits*>(pTraits);
        if (!pMaterial)
            return 0;
        const OdGiMaterialTraitsData& p = properties;
        pMaterial->setColor1(p.color1);
        pMaterial->setColor2(p.color2, p.map2);
        pMaterial->setColor3(p.color3, p.map3, p.value3);
        pMaterial->setMap4(p.map4);
        pMaterial->setMap5(p.value5, p.map5);
        pMaterial->setMap6(p.map6);
        pMaterial->setMap7(p.value7, p.map7);
        pMaterial->setReal1(p.real1);
        pMaterial->setReal2(p.real2);
        pMaterial->setReal3(p.real3);
        pMaterial->setInteger1(p.integer1);
        pMaterial->setInteger2(p.integer2);
        pMaterial->setInteger3(p.integer3);
        pMaterial->setReal4(p.real4);
        pMaterial->setReal5(p.real5);
        pMaterial->setReal6(p.real6);
        pMaterial->setReal7(p.real7);
        pMaterial->setSwitchValue(p.switchValue);
        pMaterial->setInteger4(p.integer4);
        pMaterial->setReal8(p.real8);
        pMaterial->setMap8(p.map8, p.integer5, p.real9);
        pMaterial->setInteger6(p.integer6);
        pMaterial->setInteger7(p.integer7);
        return 0;
    }
};
typedef OdSmartPtr<TestMaterial> TestMaterialPtr;
