#pragma once
// ViewportDrawDrawable: a raster image placed by origin and pixel vectors, as a
// drawable that draws only in the viewport pass, through the viewport geometry's
// raster-image operation. It lives on the stack for one draw call and refers to
// the origin, vectors and image, which must outlive it.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdGiRasterImage.h"

class ViewportDrawDrawable : public OdGiDrawable {
public:
    // u steps one pixel along a row, v one row.
    ViewportDrawDrawable(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImagePtr& pImage);

    bool isPersistent() const override { return false; }
    OdDbStub* id() const override { return nullptr; }
    void setGsNode(OdGsCache* pGsNode) override { m_pGsNode = pGsNode; }
    OdGsCache* gsNode() const override { return m_pGsNode; }

    const OdGePoint3d& origin() const { return m_origin; }
    const OdGeVector3d& uVector() const { return m_u; }
    const OdGeVector3d& vVector() const { return m_v; }
    const OdGiRasterImage* image() const { return m_pImage.get(); }

    // The image through the viewport geometry (nothing without one): no
    // boundary, transparent when the image's transparency kind asks for it.
    // Answers whether it was drawn.
    bool viewportDraw(OdGiViewportDraw* pViewportDraw) const;

protected:
    // Attribute flags 1.
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override;
    // Nothing: false, so that the viewport pass runs.
    bool drawWorldImpl(OdGiWorldDraw* pWorldDraw) const override;
    void drawViewportImpl(OdGiViewportDraw* pViewportDraw) const override;

private:
    const OdGePoint3d& m_origin;
    const OdGeVector3d& m_u;
    const OdGeVector3d& m_v;
    OdGiRasterImagePtr m_pImage;
    OdGsCache* m_pGsNode = nullptr;
};
