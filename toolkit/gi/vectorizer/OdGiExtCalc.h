#pragma once
// OdGiExtCalc: a base vectorizer that measures what is drawn into it. Its
// model-to-view node feeds an extents accumulator (OdGiExtAccum), so every
// primitive takes the real conveyor (model transforms, clip boundaries, the
// simplifier's handling of what has no closed form) and the accumulator keeps
// the box. Traits are used as the drawable set them: nothing is resolved by
// block or by layer. A drawable that gives its own extents (setExtents) counts
// by that box alone: every further drawing call of that drawable returns at once.
//
// Its regeneration kind is 7, through the world-draw and the viewport-draw face
// alike. A model-transform pop with nothing pushed does nothing. Use it as
// OdStaticRxObject<OdGiExtCalc>, bound to a context with setContext (null binds
// DummyContext). Construction throws OdError 255 when "OdGiExtAccum" (or a class
// the base vectorizer needs) is not registered.

#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "ge/OdGeExtents3d.h"

class OdGiExtCalc : public OdGiBaseVectorizer {
public:
    OdGiExtCalc();
    ~OdGiExtCalc() override;

    // Copies the accumulated box into extents and answers true when it is valid;
    // otherwise leaves extents as the caller set it and answers false.
    bool getExtents(OdGeExtents3d& extents) const;
    // The accumulator, where the box is reset or widened.
    OdGiExtAccum& extAccum() const { return *m_pExtAccum; }

    // Holds the context and gives both nodes the conveyor-context face again.
    void setContext(OdGiContext* pContext);

    OdInt32 regenerationKind() const override;
    // True while the drawable being drawn has given its own extents.
    bool regenAbort() const override;
    void affectTraits(const OdGiSubEntityTraitsData* pByBlock, OdGiSubEntityTraitsData& traits) override;
    // The traits as set, without resolution.
    const OdGiSubEntityTraitsData& effectiveTraits() const override;

    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    // The drawable's attribute and world passes only: no visibility test, no
    // drawable chain, no viewport pass.
    void draw(const OdGiDrawable* pDrawable) override;
    // The diagonal goes through the conveyor as a polyline; then the drawable stops.
    void setExtents(const OdGePoint3d* newExtents) override;

private:
    bool m_stopDrawable = false;
    OdGiExtAccumPtr m_pExtAccum;
    OdUInt32 m_modelTransformDepth = 0;
};
