#include "gi/vectorizer/OdGiBaseVectorizer.h"

#include "ge/OdGeVector3d.h"

#include <cmath>
#include <numbers>

namespace {

// Values not above this are zero.
constexpr double kZero = 1e-10;
// The height a text of no height is drawn with.
constexpr double kLeastTextHeight = 1.1e-10;
// Obliquing angles beyond 85 degrees either way give no shear.
constexpr double kSteepestOblique = 1.4835298641951802;

}  // namespace

OdRxObjectPtr OdGiBaseVectorizer::queryExtension(const OdRxClass* pProtocolClass) const
{
    OdRxObjectPtr pFace = OdGiWorldDrawImpl::queryExtension(pProtocolClass);
    if (pFace.isNull())
        pFace = OdGiViewportDraw_::queryExtension(pProtocolClass);
    return pFace;
}

OdRxClass* OdGiBaseVectorizer::rxClass() const
{
    return OdGiWorldDrawImpl::rxClass();
}

OdInt32 OdGiBaseVectorizer::regenerationKind() const
{
    return OdGiWorldDrawImpl::regenerationKind();
}

bool OdGiBaseVectorizer::regenAbort() const
{
    return OdGiWorldDrawImpl::regenAbort();
}

OdGiSubEntityTraits& OdGiBaseVectorizer::subEntityTraits() const
{
    return OdGiWorldDrawImpl::subEntityTraits();
}

OdGiContext* OdGiBaseVectorizer::giContext() const
{
    return OdGiWorldDrawImpl::giContext();
}

void OdGiBaseVectorizer::pushModelTransform(const OdGeMatrix3d& xfm)
{
    m_modelTransforms.push(xfm);
}

void OdGiBaseVectorizer::pushModelTransform(const OdGeVector3d& normal)
{
    pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
}

void OdGiBaseVectorizer::popModelTransform()
{
    m_modelTransforms.pop();
}

void OdGiBaseVectorizer::textVectors(const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
                                     double widthFactor, double obliquingAngle, bool mirrorX, bool mirrorY,
                                     OdGeVector3d& u, OdGeVector3d& v)
{
    if (std::fabs(height) <= kZero) {
        height = kLeastTextHeight;
        widthFactor = 1.0;
    } else if (std::fabs(widthFactor) <= kZero) {
        widthFactor = 1.0;
    }
    u = direction.normal();
    v = normal.crossProduct(direction).normal();
    v *= height;
    u *= height * widthFactor;
    if (mirrorX)
        u = -u;
    if (mirrorY)
        v = -v;
    const bool oblique = std::fabs(obliquingAngle) > kZero;
    if (oblique && (2 * std::numbers::pi - obliquingAngle <= kSteepestOblique || obliquingAngle <= kSteepestOblique))
        v += u * (std::tan(obliquingAngle) / widthFactor);
}
