#pragma once
// Test support: a draw context whose traits face is real (a world draw storing into
// an OdGiSubEntityTraitsData, which effectiveTraits answers), with settable
// draw-context flags, abort flag, view, viewport and drawable chain. It counts
// onTraitsModified and answers every deviation with one settable value.

#include "ge/OdGePoint3d.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/vectorizer/OdGiWorldDrawImpl.h"
#include "runtime/OdRxObjectImpl.h"

class TestDrawContext : public OdGiConveyorContext {
public:
    class FixedDeviation : public OdGiDeviation {
    public:
        double deviation(OdUInt32, const OdGePoint3d&) const override { return value; }
        double value = 0.01;
    };

    OdGiContext* giContext() const override { return m_traits.giContext(); }
    OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
    const OdGiSubEntityTraitsData& effectiveTraits() const override { return m_traits.traitsData(); }
    void setEffectiveTraits(const OdGiSubEntityTraitsData& traits, OdInt32 selectionMarker) override
    {
        OdGiSubEntityTraits& t = m_traits;
        t.setTrueColor(traits.color);
        t.setLayer(traits.layer);
        t.setLineType(traits.lineType);
        t.setSelectionMarker(selectionMarker);
        t.setFillType(traits.fillType);
        t.setLineWeight(traits.lineWeight);
        t.setLineTypeScale(traits.lineTypeScale);
        t.setThickness(traits.thickness);
        t.setPlotStyleName(traits.plotStyleNameType, traits.plotStyleNameId);
        t.setMaterial(traits.material);
        t.setMapper(traits.mapper);
        t.setVisualStyle(traits.visualStyle);
        t.setTransparency(traits.transparency);
        t.setDrawFlags(traits.drawFlags);
        t.setShadowFlags(traits.shadowFlags);
        t.setSecondaryTrueColor(traits.secondaryColor);
        t.setLineStyleModifiers(traits.lineStyleModifiers);
    }
    const OdGiLocalDrawableDesc* currentDrawableDesc() const override { return pDrawableDescs; }
    const OdGiDrawable* currentDrawable() const override { return pDrawableDescs ? pDrawableDescs->pDrawable : nullptr; }
    const OdGiViewport* giViewport() const override { return pViewport; }
    OdGsView* view() const override { return pView; }
    void onTraitsModified() override { ++traitsModified; }
    bool regenAbort() const override { return bAbort; }
    const OdGiLocalDrawableDesc* currentDrawableDescMarked() override { return pDrawableDescs; }
    const OdGiDeviation& deviation() const override { return fixedDeviation; }
    const OdGiDeviation& modelDeviation() const override { return fixedDeviation; }
    const OdGiDeviation& eyeDeviation() const override { return fixedDeviation; }
    OdUInt32 drawContextFlags() const override { return flags; }

    // Traits as a drawable would set them; what effectiveTraits answers.
    OdGiWorldDrawImpl& traits() { return m_traits; }

    OdUInt32 flags = 0;
    bool bAbort = false;
    OdGsView* pView = nullptr;
    const OdGiViewport* pViewport = nullptr;
    // The head of the drawable chain; descriptions push themselves here.
    OdGiLocalDrawableDesc* pDrawableDescs = nullptr;
    int traitsModified = 0;
    FixedDeviation fixedDeviation;

private:
    mutable OdStaticRxObject<OdGiWorldDrawImpl> m_traits;
};
