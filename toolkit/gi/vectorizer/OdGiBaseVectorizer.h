#pragma once
// OdGiBaseVectorizer: where a drawable's geometry enters the graphics pipeline.
// One object presents a world draw (with its geometry and sub-entity traits, from
// OdGiWorldDrawImpl) and a viewport draw; both draw faces answer the common
// queries alike. Model transforms nest on the vectorizer's own stack; a pop with
// nothing pushed does nothing. Reference counting is left to the concrete class.

#include "gi/vectorizer/OdGiTransformStack.h"
#include "gi/vectorizer/OdGiWorldDrawImpl.h"

// The viewport draw as the vectorizer presents it.
class OdGiViewportDraw_ : public OdGiViewportDraw {};

class OdGiBaseVectorizer : public OdGiWorldDrawImpl, public OdGiViewportDraw_ {
public:
    // Answers for the world-draw faces and the viewport-draw face; else null.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override;

    // The common queries of both draw faces.
    OdInt32 regenerationKind() const override;
    bool regenAbort() const override;
    OdGiSubEntityTraits& subEntityTraits() const override;
    OdGiContext* giContext() const override;

    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    // From the coordinates drawn in now to world coordinates.
    const OdGeMatrix3d& modelToWorldTransform() const { return m_modelTransforms.modelToWorld(); }

    // The text vectors of a text drawn along direction in the plane of normal:
    // u along the baseline and v upwards, scaled to the height and width factor,
    // mirrored as asked, and v sheared by the obliquing angle (angles beyond 85
    // degrees either way give no shear). A height of (nearly) 0 becomes 1.1e-10
    // with width factor 1; a width factor of (nearly) 0 becomes 1.
    static void textVectors(const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
                            double widthFactor, double obliquingAngle, bool mirrorX, bool mirrorY, OdGeVector3d& u,
                            OdGeVector3d& v);

private:
    OdGiTransformStack m_modelTransforms;
};
