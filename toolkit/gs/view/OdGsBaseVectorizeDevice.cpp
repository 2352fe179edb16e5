/*
 * Keeps what the views of one drawing surface share: the view list, the areas to repaint, the view
 * numbers, the palette and the section objects. Invalidity has two forms, the kInvalid flag for
 * the whole surface and a rectangle list for parts of it, and isValid needs both clear. A new size
 * or palette invalidates the whole surface; update runs the visible views and then clears both
 * forms through setValid. The section map comes from the section manager, and the manager from the
 * user context, so neither can be had before a context is set.
 */
#include "gs/view/OdGsBaseVectorizeDevice.h"

#include "gi/context/OdGiContext.h"
#include "gi/context/OdGiSectionGeometryManager.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsSharedLock.h"
#include "runtime/OdError.h"

#include <algorithm>

OD_RX_DEFINE_CLASS(OdGsBaseVectorizeDevice, OdGsDevice)

namespace {

// Whether rxInit registered the device interface's class as the parent.
bool g_bRegisteredDeviceClass = false;

}  // namespace

void OdGsBaseVectorizeDevice::rxInit()
{
    if (g_pDesc)
        throw OdError(eExtendedError);
    if (!OdGsDevice::g_pDesc) {
        // The parent's descriptor must exist before it is passed on below. The flag remembers who
        // registered it, so that rxUninit removes the parent only if it was registered here.
        odgiRegisterNodeClass(OdGsDevice::g_pDesc, u"OdGsDevice", OdRxObject::desc(), nullptr);
        g_bRegisteredDeviceClass = true;
    }
    odgiRegisterNodeClass(g_pDesc, u"OdGsBaseVectorizeDevice", OdGsDevice::g_pDesc, nullptr);
}

void OdGsBaseVectorizeDevice::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
    if (g_bRegisteredDeviceClass && OdGsDevice::g_pDesc) {
        odgiUnregisterNodeClass(OdGsDevice::g_pDesc);
        g_bRegisteredDeviceClass = false;
    }
}

OdGsBaseVectorizeDevice::OdGsBaseVectorizeDevice() = default;

OdGsBaseVectorizeDevice::~OdGsBaseVectorizeDevice()
{
    // Views return their numbers and tell the device of their invalid areas while
    // they go: release them while the device is whole.
    while (!m_views.empty()) {
        // The local reference outlives pop_back, so a view that dies here does so when the list no
        // longer holds it.
        OdGsViewPtr pView = m_views.back();
        m_views.pop_back();
    }
}

OdGiContext* OdGsBaseVectorizeDevice::userGiContext() const
{
    return m_pUserContext.get();
}

void OdGsBaseVectorizeDevice::setUserGiContext(OdGiContext* pContext)
{
    m_pUserContext = pContext;
    // The manager came from the previous context; clearing the flag too makes the next request ask
    // the new one.
    m_pSectionManager.release();
    m_bSectionManagerFetched = false;
}

void OdGsBaseVectorizeDevice::invalidate(const OdGsDCRect& rect)
{
    if (m_flags & kInvalid)
        return;
    // Drops rectangles with swapped corners. Equal corners pass, so (5,5)-(5,5) is still recorded.
    if (rect.m_min.x > rect.m_max.x || rect.m_min.y > rect.m_max.y)
        return;
    m_invalidRects.push_back(rect);
}

void OdGsBaseVectorizeDevice::invalidate()
{
    m_invalidRects.clear();
    m_flags |= kInvalid;
}

bool OdGsBaseVectorizeDevice::isValid() const
{
    return !(m_flags & kInvalid) && m_invalidRects.empty();
}

void OdGsBaseVectorizeDevice::update(OdGsDCRect* pUpdatedRect)
{
    // Iterates over a copy that holds its own references, so a view list changed during an update
    // neither breaks the loop nor destroys a view still to be updated.
    for (OdGsViewPtr pView : std::vector<OdGsViewPtr>(m_views)) {
        if (pView->isVisible())
            pView->update();
    }
    // Reports the whole output rectangle, not the union of the invalid ones. The casts cut off
    // fractions: 99.7 becomes 99.
    if (pUpdatedRect) {
        pUpdatedRect->m_min.x = OdInt32(m_outputRect.m_min.x);
        pUpdatedRect->m_min.y = OdInt32(m_outputRect.m_min.y);
        pUpdatedRect->m_max.x = OdInt32(m_outputRect.m_max.x);
        pUpdatedRect->m_max.y = OdInt32(m_outputRect.m_max.y);
    }
    setValid(true);
}

void OdGsBaseVectorizeDevice::onSize(const OdGsDCRect& rect)
{
    OdGsDCRectDouble r;
    r.m_min.set(rect.m_min.x, rect.m_min.y);
    r.m_max.set(rect.m_max.x, rect.m_max.y);
    onSize(r);
}

void OdGsBaseVectorizeDevice::onSize(const OdGsDCRectDouble& rect)
{
    m_outputRect = rect;
    invalidate();
}

void OdGsBaseVectorizeDevice::addView(OdGsView* pView)
{
    if (!pView)
        throw OdError(eNullPtr);
    m_views.emplace_back(pView);
}

OdSmartPtr<OdGsModel> OdGsBaseVectorizeDevice::createModel()
{
    return OdSmartPtr<OdGsModel>();
}

void OdGsBaseVectorizeDevice::insertView(OdInt32 index, OdGsView* pView)
{
    if (!pView)
        throw OdError(eNullPtr);
    // An index equal to the size appends: with 3 views, 3 is accepted and 4 raises.
    if (index < 0 || std::size_t(index) > m_views.size())
        throw OdError_InvalidIndex();
    m_views.insert(m_views.begin() + index, OdGsViewPtr(pView));
}

bool OdGsBaseVectorizeDevice::eraseView(OdInt32 index)
{
    if (index < 0 || std::size_t(index) >= m_views.size())
        return false;
    // Holds the view until the list is consistent again, since the list's reference may be the
    // last one.
    OdGsViewPtr pView = m_views[std::size_t(index)];
    m_views.erase(m_views.begin() + index);
    return true;
}

bool OdGsBaseVectorizeDevice::eraseView(OdGsView* pView)
{
    for (std::size_t i = 0; i < m_views.size(); ++i)
        if (m_views[i].get() == pView)
            return eraseView(OdInt32(i));
    return false;
}

void OdGsBaseVectorizeDevice::eraseAllViews()
{
    while (!m_views.empty())
        eraseView(OdInt32(m_views.size() - 1));
}

OdGsView* OdGsBaseVectorizeDevice::viewAt(OdInt32 index)
{
    if (index < 0 || std::size_t(index) >= m_views.size())
        throw OdError_InvalidIndex();
    return m_views[std::size_t(index)].get();
}

bool OdGsBaseVectorizeDevice::setBackgroundColor(OdUInt32 color)
{
    m_backgroundColor = color;
    return true;
}

void OdGsBaseVectorizeDevice::setLogicalPalette(const OdUInt32* pColors, OdInt32 count)
{
    // A null pointer is accepted with a count of 0, which empties the palette.
    if (count < 0 || (count > 0 && !pColors))
        throw OdError(eInvalidInput);
    m_palette.assign(pColors, pColors + count);
    invalidate();
}

const OdUInt32* OdGsBaseVectorizeDevice::getLogicalPalette(OdInt32& count) const
{
    count = OdInt32(m_palette.size());
    return m_palette.empty() ? nullptr : m_palette.data();
}

OdUInt32 OdGsBaseVectorizeDevice::priorityKey(const OdRxObject*) const
{
    return 0;
}

void OdGsBaseVectorizeDevice::setValid(bool bValid)
{
    // The list is emptied in both cases: when invalid, kInvalid already covers the whole surface.
    m_invalidRects.clear();
    if (bValid) {
        m_flags &= ~OdUInt32(kInvalid);
        m_validityWord = 0;
    } else {
        m_flags |= kInvalid;
        m_validityWord = -1;
    }
}

OdInt32 OdGsBaseVectorizeDevice::takeViewNumber()
{
    if (!m_releasedViewNumbers.empty()) {
        const OdInt32 number = m_releasedViewNumbers.back();
        m_releasedViewNumbers.pop_back();
        return number;
    }
    return m_nextViewNumber++;
}

void OdGsBaseVectorizeDevice::returnViewNumber(OdInt32 number)
{
    // Returning the highest number lowers the counter; others wait in the list. With 0, 1 and 2
    // taken, returning 2 sets the counter back to 2, while returning 1 leaves it at 3 and the next
    // take gives 1.
    if (number == m_nextViewNumber - 1)
        --m_nextViewNumber;
    else
        m_releasedViewNumbers.push_back(number);
}

OdGsView* OdGsBaseVectorizeDevice::overallView()
{
    for (const OdGsViewPtr& pView : m_views) {
        OdGsClientViewInfo info;
        pView->clientViewInfo(info);
        if (info.viewportFlags & OdGsClientViewInfo::kOverallView)
            return pView.get();
    }
    return nullptr;
}

void OdGsBaseVectorizeDevice::setTransientManager(OdRxObject* pManager)
{
    if (m_pTransientManager.get() != pManager)
        m_pTransientManager = pManager;
}

OdSmartPtr<OdGiSectionGeometryManager> OdGsBaseVectorizeDevice::sectionGeometryManager()
{
    // The flag is set even if the context supplies nothing, so a context is asked once. Without a
    // context it stays clear and a later call tries again.
    if (!m_bSectionManagerFetched && m_pUserContext) {
        m_pUserContext->sectionGeometryManager(m_pSectionManager);
        m_bSectionManagerFetched = true;
    }
    return OdSmartPtr<OdGiSectionGeometryManager>(
        dynamic_cast<OdGiSectionGeometryManager*>(m_pSectionManager.get()));
}

OdSmartPtr<OdGiSectionGeometryMap> OdGsBaseVectorizeDevice::sectionGeometryMap()
{
    if (!(m_flags & kHasSections))
        return OdSmartPtr<OdGiSectionGeometryMap>();
    OdGsSharedLock lock(m_lock);
    // Without a manager nothing is stored, so a later call tries again.
    if (!m_pSectionMap) {
        OdSmartPtr<OdGiSectionGeometryManager> pManager = sectionGeometryManager();
        if (pManager)
            m_pSectionMap = pManager->createSectionGeometryMap().get();
    }
    return OdSmartPtr<OdGiSectionGeometryMap>(dynamic_cast<OdGiSectionGeometryMap*>(m_pSectionMap.get()));
}
