/*
 * Joins the view and vectorizer halves of one object and registers the run-time class that creates
 * it. Construction sets the view's flags and then binds the vectorizer half; later calls for a
 * vectorizer, a range or an extension are answered from the two halves. Registration needs the
 * parent class before its child, and removal goes the other way round.
 */
#include "gs/view/OdGsBaseViewVectorizer.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

constexpr OdUInt32 kDroppedViewFlags = 0x180;
constexpr OdUInt32 kAddedViewFlags = 0x1;

// Whether OdGsViewImpl::rxInit registered the view interface's class as the parent.
bool g_bRegisteredViewClass = false;

OdRxObjectPtr createViewImpl()
{
    return OdRxObjectPtr(OdGsBaseViewVectorizer::createObject().get());
}

}  // namespace

OdGsBaseViewVectorizer::OdGsBaseViewVectorizer()
{
    m_viewFlags = (m_viewFlags & ~kDroppedViewFlags) | kAddedViewFlags;
    OdGsBaseVectorizer::setUp(*this);
}

OdGsBaseViewVectorizer::~OdGsBaseViewVectorizer() = default;

OdSmartPtr<OdGsViewImpl> OdGsBaseViewVectorizer::createObject()
{
    return OdRxObjectImpl<OdGsBaseViewVectorizer, OdGsViewImpl>::createObject();
}

void OdGsBaseViewVectorizer::rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    viewCorners(lowerLeft, upperRight);
}

double OdGsBaseViewVectorizer::rangeMeasure() const
{
    // The measure is the width alone: corners at x -2 and 3 give 5, whatever the height.
    OdGePoint2d lowerLeft;
    OdGePoint2d upperRight;
    viewCorners(lowerLeft, upperRight);
    return upperRight.x - lowerLeft.x;
}

OdGsViewVectorizer* OdGsBaseViewVectorizer::getVectorizer(bool)
{
    return this;
}

void OdGsBaseViewVectorizer::releaseVectorizer(OdGsViewVectorizer*) {}

OdRxObjectPtr OdGsBaseViewVectorizer::queryExtension(const OdRxClass* pProtocolClass) const
{
    OdRxObjectPtr pResult = OdGsBaseVectorizeView::queryExtension(pProtocolClass);
    if (pResult)
        return pResult;
    return OdGsBaseVectorizer::queryExtension(pProtocolClass);
}

// The run-time class "OdGsViewImpl" lives with the class it creates.

void OdGsViewImpl::rxInit()
{
    if (g_pDesc)
        throw OdError(eExtendedError);
    // The parent may already be registered. The flag is set only when it is done here, so that
    // rxUninit leaves a registration made elsewhere in place.
    if (!OdGsView::g_pDesc) {
        odgiRegisterNodeClass(OdGsView::g_pDesc, u"OdGsView", OdRxObject::desc(), nullptr);
        g_bRegisteredViewClass = true;
    }
    odgiRegisterNodeClass(g_pDesc, u"OdGsViewImpl", OdGsView::g_pDesc, &createViewImpl);
}

void OdGsViewImpl::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
    if (g_bRegisteredViewClass && OdGsView::g_pDesc) {
        odgiUnregisterNodeClass(OdGsView::g_pDesc);
        g_bRegisteredViewClass = false;
    }
}
