#pragma once
// OdGiTransformed<T>: a world-draw implementation T (OdGiWorldDrawImpl or one
// derived from it) that keeps its model transforms on its own stack. A pop with
// nothing pushed does nothing. Nodes still pushed when the object is destroyed
// are freed with it, before T's parts are torn down.

#include "gi/vectorizer/OdGiTransformStack.h"

template <class T>
class OdGiTransformed : public T {
public:
    void pushModelTransform(const OdGeMatrix3d& xfm) override { m_transforms.push(xfm); }
    void pushModelTransform(const OdGeVector3d& normal) override
    {
        this->pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
    }
    void popModelTransform() override { m_transforms.pop(); }
    // The accumulated model-to-world transform and its inverse; the identity
    // while nothing is pushed.
    void getModelTransform(OdGeMatrix3d& xfm) const override { xfm = m_transforms.modelToWorld(); }
    void getModelTransformInverse(OdGeMatrix3d& xfm) const override { xfm = m_transforms.worldToModel(); }

    // The accumulated transform from what is drawn now to world coordinates.
    const OdGeMatrix3d& modelToWorldTransform() const { return m_transforms.modelToWorld(); }
    const OdGeMatrix3d& worldToModelTransform() const { return m_transforms.worldToModel(); }
    bool hasModelTransform() const { return !m_transforms.isEmpty(); }
    const OdGiTransformStack& transformStack() const { return m_transforms; }

private:
    OdGiTransformStack m_transforms;
};
