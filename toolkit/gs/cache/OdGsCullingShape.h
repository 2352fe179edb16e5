#pragma once
// OdGsCullingShape: a bounding shape a culling volume tests, told apart by its kind:
// 0 an axis-aligned box, 1 a sphere, 2 an oriented box (a base and three side vectors).
// A volume answers a shape of any other kind as not visible and outside.

#include "ge/OdGeBoundBlock3d.h"
#include "runtime/OdaCommon.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeSphere.h"

class OdGsCullingShape {
public:
    enum Kind : OdInt32 { kBBox = 0, kSphere = 1, kOBBox = 2 };

    virtual ~OdGsCullingShape() = default;
    virtual OdInt32 kind() const = 0;
};

class OdGsCullingBBox : public OdGsCullingShape {
public:
    explicit OdGsCullingBBox(const OdGeExtents3d& box) : m_box(box) {}
    OdInt32 kind() const override { return kBBox; }
    const OdGeExtents3d& box() const { return m_box; }

private:
    OdGeExtents3d m_box;
};

class OdGsCullingSphere : public OdGsCullingShape {
public:
    OdGsCullingSphere(const OdGePoint3d& center, double radius) : m_sphere(radius, center) {}
    OdInt32 kind() const override { return kSphere; }
    const OdGeSphere& sphere() const { return m_sphere; }

private:
    OdGeSphere m_sphere;
};

class OdGsCullingOBBox : public OdGsCullingShape {
public:
    explicit OdGsCullingOBBox(const OdGeBoundBlock3d& block) : m_block(block) {}
    OdInt32 kind() const override { return kOBBox; }
    const OdGeBoundBlock3d& block() const { return m_block; }

private:
    OdGeBoundBlock3d m_block;
};
