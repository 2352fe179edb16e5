/*
 * Cuts geometry with a plane-aligned section and returns it in input coordinates. Three inner
 * nodes do the work in a fixed chain: a transform into section space, an orthogonal clipper, and
 * the inverse transform back. Setting a section fills the clipper and both transforms. Setting a
 * transform later reuses the remembered normal and leaves the clipper's boundary as it was.
 */
#include "gi/conveyor/OdGiModelSectionImpl.h"

#include "ge/OdGeContext.h"
#include "gi/conveyor/OdGiClipBoundaryData.h"

#include <cmath>

OdGiModelSectionImpl::OdGiModelSectionImpl()
{
    m_clipper.input().addSourceNode(m_toSection.output());
    m_fromSection.input().addSourceNode(m_clipper.output());
}

OdGiModelSectionImpl::~OdGiModelSectionImpl()
{
    m_fromSection.input().removeSourceNode(m_clipper.output());
    m_clipper.input().removeSourceNode(m_toSection.output());
}

void OdGiModelSectionImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    m_toSection.setDrawContext(pDrawContext);
    m_clipper.setDrawContext(pDrawContext);
    m_fromSection.setDrawContext(pDrawContext);
}

// The product sends a point through xfm first and then into the plane's coordinates. For a normal
// of (0, 0, 1) that second step is skipped, so xfm is returned unchanged.
OdGeMatrix3d OdGiModelSectionImpl::sectionMatrix(const OdGeVector3d& normal, const OdGeMatrix3d& xfm)
{
    const double tol = OdGeContext::gTol.equalPoint();
    if (std::fabs(normal.x) <= tol && std::fabs(normal.y) <= tol && std::fabs(normal.z - 1.0) <= tol)
        return xfm;
    // No plane has a zero normal: its plane matrix would be singular. A handler that
    // returns lets the identity stand for it.
    if (normal.isZeroLength(OdGeContext::gZeroTolerance)) {
        OdGeContext::gErrorFunc(eSingularMatrix);
        return xfm;
    }
    return OdGeMatrix3d::worldToPlane(normal) * xfm;
}

void OdGiModelSectionImpl::applySectionMatrix(const OdGeMatrix3d& section, const OdGeMatrix3d& back)
{
    m_toSection.setTransform(section);
    m_fromSection.setTransform(back);
    m_bEnabled = true;
}

void OdGiModelSectionImpl::setSection(OdGiClipBoundaryData* pBoundary)
{
    if (!pBoundary) {
        setEnabled(false);
        return;
    }
    // The matrices are made first: a bad normal changes nothing.
    const OdGeMatrix3d section = sectionMatrix(pBoundary->normal, OdGeMatrix3d::kIdentity);
    const OdGeMatrix3d back = section.inverse();
    m_clipper.set(pBoundary->points, pBoundary->clipBack, pBoundary->backZ, pBoundary->clipFront,
                  pBoundary->frontZ);
    m_sectionNormal = pBoundary->normal;
    applySectionMatrix(section, back);
}

void OdGiModelSectionImpl::setSectionTransform(const OdGeMatrix3d& xfm)
{
    const OdGeMatrix3d section = sectionMatrix(m_sectionNormal, xfm);
    applySectionMatrix(section, section.inverse());
}
