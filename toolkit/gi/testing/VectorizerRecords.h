#pragma once
// Test support for vectorizers: records (layers, materials, entities) that a test
// graphics context opens by id, counting each opening. A record's attribute pass
// answers its flags, writes its layer traits into a layer traits taker and runs
// its traits script on a sub-entity traits face; its draw passes run the scripts
// given (the world pass answers worldResult, true without a script).

#include "gi/testing/TestGiContext.h"
#include "gi/vectorizer/OdGiLayerTraitsTaker.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdRxObjectImpl.h"

#include <cstdint>
#include <functional>
#include <map>

inline OdDbStub* vectorizerTestId(std::uintptr_t n)
{
    return reinterpret_cast<OdDbStub*>(n * 16);
}

class TraitsRecordDrawable : public OdGiDrawable {
public:
    bool isPersistent() const override { return recordId != nullptr; }
    OdDbStub* id() const override { return recordId; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }
    OdUInt32 kindCode() const override { return kind; }

    OdDbStub* recordId = nullptr;
    OdUInt32 kind = 35;
    OdUInt32 attributeFlags = 0;
    OdUInt16 colorIndex = 7;
    OdInt32 lineWeight = -3;
    OdUInt32 plotStyleKind = 3;
    OdDbStub* plotStyleId = nullptr;
    OdDbStub* material = nullptr;
    OdUInt32 transparency = 0x020000FF;
    std::function<void(OdGiSubEntityTraits&)> traitsScript;
    std::function<void(OdGiWorldDraw&)> worldScript;
    std::function<void(OdGiViewportDraw&)> viewportScript;
    bool worldResult = true;
    mutable int worldPasses = 0;
    mutable int viewportPasses = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        if (auto* pTaker = dynamic_cast<OdGiLayerTraitsTaker*>(pTraits)) {
            pTaker->setColor(colorIndex);
            pTaker->setLineWeight(lineWeight);
            pTaker->setPlotStyleName(plotStyleKind, plotStyleId);
            pTaker->setMaterial(material);
            pTaker->setTransparency(transparency);
        }
        if (auto* pTraitsFace = dynamic_cast<OdGiSubEntityTraits*>(pTraits); pTraitsFace && traitsScript)
            traitsScript(*pTraitsFace);
        return attributeFlags;
    }
    bool drawWorldImpl(OdGiWorldDraw* pDraw) const override
    {
        ++worldPasses;
        if (worldScript)
            worldScript(*pDraw);
        return worldResult;
    }
    void drawViewportImpl(OdGiViewportDraw* pDraw) const override
    {
        ++viewportPasses;
        if (viewportScript)
            viewportScript(*pDraw);
    }
};
using StaticRecord = OdStaticRxObject<TraitsRecordDrawable>;

// Opens the records it knows by id and counts every opening.
class RecordsGiContext : public TestGiContext {
public:
    OdGiDrawablePtr openDrawable(OdDbStub* id) const override
    {
        ++openings[id];
        auto found = records.find(id);
        return found == records.end() ? OdGiDrawablePtr() : OdGiDrawablePtr(found->second);
    }
    OdUInt32 defaultLineWeight() const override { return lineWeightDefault; }
    bool forceByLayerTraits() const override { return bForceByLayer; }

    std::map<OdDbStub*, TraitsRecordDrawable*> records;
    mutable std::map<OdDbStub*, int> openings;
    OdUInt32 lineWeightDefault = 0;
    bool bForceByLayer = false;
};
