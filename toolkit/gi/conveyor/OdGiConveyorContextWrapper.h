/*
 * Forwards queries and notices to a context held by bare pointer, so that a derived class can
 * replace single answers while the rest still come from the wrapped object. No method checks the
 * pointer, so setOriginalContext must have been given a non-null context before anything is asked.
 * An override in a derived wrapper is seen only by those who ask the wrapper; the wrapped context
 * keeps using its own answers.
 */
#pragma once
// OdGiConveyorContextWrapper: a draw context that answers every question by asking
// the wrapped one (not owned; set before use). Derived wrappers change single
// answers.

#include "gi/conveyor/OdGiConveyorContext.h"

class OdGiConveyorContextWrapper : public OdGiConveyorContext {
public:
    void setOriginalContext(OdGiConveyorContext* pContext) { m_pOriginal = pContext; }
    OdGiConveyorContext* originalContext() const { return m_pOriginal; }

    OdGiContext* giContext() const override { return m_pOriginal->giContext(); }
    OdGiSubEntityTraits& subEntityTraits() const override { return m_pOriginal->subEntityTraits(); }
    const OdGiSubEntityTraitsData& effectiveTraits() const override { return m_pOriginal->effectiveTraits(); }
    void setEffectiveTraits(const OdGiSubEntityTraitsData& traits, OdInt32 selectionMarker) override
    {
        m_pOriginal->setEffectiveTraits(traits, selectionMarker);
    }
    // Forwarded although the base class has a version: that one would test the flags itself and
    // bypass a visibility rule of the wrapped context. A derived wrapper that replaces
    // effectiveTraits must override this too if visibility is to follow the replaced traits.
    bool effectivelyVisible() const override { return m_pOriginal->effectivelyVisible(); }
    const OdGiLocalDrawableDesc* currentDrawableDesc() const override { return m_pOriginal->currentDrawableDesc(); }
    const OdGiDrawable* currentDrawable() const override { return m_pOriginal->currentDrawable(); }
    const OdGiViewport* giViewport() const override { return m_pOriginal->giViewport(); }
    OdGsView* view() const override { return m_pOriginal->view(); }
    void onTraitsModified() override { m_pOriginal->onTraitsModified(); }
    void onTextProcessing(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v) override
    {
        m_pOriginal->onTextProcessing(position, u, v);
    }
    bool regenAbort() const override { return m_pOriginal->regenAbort(); }
    const OdGiLocalDrawableDesc* currentDrawableDescMarked() override
    {
        return m_pOriginal->currentDrawableDescMarked();
    }
    const OdGiDeviation& deviation() const override { return m_pOriginal->deviation(); }
    const OdGiDeviation& modelDeviation() const override { return m_pOriginal->modelDeviation(); }
    const OdGiDeviation& eyeDeviation() const override { return m_pOriginal->eyeDeviation(); }
    OdUInt32 drawContextFlags() const override { return m_pOriginal->drawContextFlags(); }
    // This getter and its setter must both be forwarded, since the base versions return null and
    // drop the new value.
    OdGiSubEntityTraits* byBlockTraitsObject() const override { return m_pOriginal->byBlockTraitsObject(); }
    void setByBlockTraitsObject(OdGiSubEntityTraits* pTraits, const OdGiSubEntityTraitsData* pTraitsData) override
    {
        m_pOriginal->setByBlockTraitsObject(pTraits, pTraitsData);
    }

private:
    OdGiConveyorContext* m_pOriginal = nullptr;
};
