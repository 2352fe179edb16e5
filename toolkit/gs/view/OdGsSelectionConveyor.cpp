/*
 * Builds the node chain for one selection pass in the constructor and afterwards passes settings
 * on to its nodes. The select proc is there in every chain; the clipper, the perspective
 * preprocessor and the transform stay null unless the view calls for them, so the setters test a
 * node before they use it. The view's clip planes and focal length are copied into the nodes, so a
 * later change to the view does not reach a conveyor already built.
 */
#include "gs/view/OdGsSelectionConveyor.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gs/view/TGsViewImpl.h"

#include <cmath>

OdGsSelectionConveyorImpl::OdGsSelectionConveyorImpl(const TGsViewImpl& view)
    : m_pSelectProc(OdGiSelectProc::createObject())
{
    m_pEntry = m_pSelectProc.get();
    if (view.isPerspective()) {
        m_pClipper = OdGiOrthoClipper::createObject();
        m_pPerspective = OdGiPerspectivePreprocessor::createObject();
        m_pXform = OdGiXform::createObject();
        const double f = view.focalLength();
        OdGeMatrix3d projection;
        // This term makes the divisor 1 - z / f. With f = 10 a point at z = 5 gets 0.5 and so
        // appears twice as large. A focal length near zero would divide by zero, so -1 is used in
        // its place.
        projection.entry[3][2] = std::fabs(f) <= kOdGeDefaultTol ? -1.0 : -1.0 / f;
        m_pXform->setTransform(projection);
        m_pPerspective->input().addSourceNode(m_pClipper->output());
        m_pXform->input().addSourceNode(m_pPerspective->output());
        m_pSelectProc->input().addSourceNode(m_pXform->output());
        // At z = f the divisor is zero and beyond it negative, which would mirror geometry into
        // the window. At 0.95 f it is still 0.05, so the cut has to come ahead of the transform.
        double upper = kFrontShare * f;
        if (view.isFrontClipped() && view.frontClip() < upper)
            upper = view.frontClip();
        m_pClipper->set(0, nullptr, view.isBackClipped(), view.backClip(), true, upper);
        // Geometry sent to the select proc directly would skip the clipping and the projection.
        m_pEntry = m_pClipper.get();
    } else if (view.isFrontClipped() || view.isBackClipped()) {
        m_pClipper = OdGiOrthoClipper::createObject();
        m_pSelectProc->input().addSourceNode(m_pClipper->output());
        m_pClipper->set(0, nullptr, view.isBackClipped(), view.backClip(), view.isFrontClipped(), view.frontClip());
        m_pEntry = m_pClipper.get();
    }
}

OdGsSelectionConveyorImpl::~OdGsSelectionConveyorImpl()
{
    m_pClipper.release();
    m_pXform.release();
    m_pPerspective.release();
    m_pSelectProc.release();
}

OdRxObjectPtr OdGsSelectionConveyorImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    // The conveyor answers with itself and not with its inner select proc, so a caller that asks
    // for either class still feeds the whole chain.
    if (pProtocolClass && (pProtocolClass == OdGiConveyorNode::desc() || pProtocolClass == OdGiSelectProc::desc()))
        return OdRxObjectPtr(const_cast<OdGsSelectionConveyorImpl*>(this));
    return OdGiSelectProc::queryExtension(pProtocolClass);
}

OdRxClass* OdGsSelectionConveyorImpl::rxClass() const
{
    return OdGiSelectProc::desc();
}

void OdGsSelectionConveyorImpl::setDeviation(const OdGiDeviation* pDeviation)
{
    m_pSelectProc->setDeviation(pDeviation);
    if (m_pPerspective)
        m_pPerspective->setDeviation(pDeviation);
    if (m_pClipper)
        m_pClipper->setDeviation(pDeviation);
}

void OdGsSelectionConveyorImpl::setDeviation(const OdArray<double>& deviations)
{
    m_pSelectProc->setDeviation(deviations);
    if (m_pPerspective)
        m_pPerspective->setDeviation(deviations);
    if (m_pClipper)
        m_pClipper->setDeviation(deviations);
}

void OdGsSelectionConveyorImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    m_pSelectProc->setDrawContext(pDrawContext);
    if (m_pPerspective)
        m_pPerspective->setDrawContext(pDrawContext);
    if (m_pClipper)
        m_pClipper->setDrawContext(pDrawContext);
}
