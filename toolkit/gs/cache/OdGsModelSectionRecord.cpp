/*
 * Finds and caches the section objects of a model, starting from the graphics context of the
 * model's first view. The public lookups take the record's lock and then get the manager through
 * managerLocked, which the section lookups need before they can ask for anything. A failed lookup
 * stores no result, so a later call tries again.
 */
#include "gs/cache/OdGsModelSectionRecord.h"

#include "gi/context/OdGiContext.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsSharedLock.h"
#include "gs/view/OdGsViewImpl.h"

namespace {

OdGiContext* firstViewContext(const OdGsModel& model)
{
    return model.numViews() != 0 && model.viewAt(0) ? model.viewAt(0)->userGiContext() : nullptr;
}

}  // namespace

// The caller must hold m_lock. A context object of another type casts to null and counts as no
// manager.
OdGiSectionGeometryManager* OdGsModelSectionRecord::managerLocked(const OdGsModel& model)
{
    if (!m_pManager) {
        if (OdGiContext* pContext = firstViewContext(model)) {
            OdRxObjectPtr pManager;
            pContext->sectionGeometryManager(pManager);
            m_pManager = OdGiSectionGeometryManagerPtr(dynamic_cast<OdGiSectionGeometryManager*>(pManager.get()));
        }
    }
    return m_pManager.get();
}

OdGiSectionGeometryManager* OdGsModelSectionRecord::manager(const OdGsModel& model)
{
    OdGsSharedLock lock(m_lock);
    return managerLocked(model);
}

OdRxObject* OdGsModelSectionRecord::liveSection(const OdGsModel& model)
{
    OdGsSharedLock lock(m_lock);
    // Once the section is made the settings are not read again, so later changes to them do not
    // alter it.
    if (!m_pLiveSection && m_settings.bSection && !m_settings.vertices.isEmpty()) {
        if (OdGiSectionGeometryManager* pManager = managerLocked(model)) {
            OdGiContext* pContext = firstViewContext(model);
            m_pLiveSection = pManager->createSection(pContext ? pContext->database() : nullptr, m_settings.vertices,
                                                     m_settings.verticalDirection,
                                                     m_settings.bTop ? &m_settings.topHeight : nullptr,
                                                     m_settings.bBottom ? &m_settings.bottomHeight : nullptr);
        }
    }
    return m_pLiveSection.get();
}

OdDbStub* OdGsModelSectionRecord::designatedSection(const OdGsModel& model, OdDbStub* spaceId)
{
    OdGsSharedLock lock(m_lock);
    if (!m_pSectionId) {
        if (OdGiSectionGeometryManager* pManager = managerLocked(model)) {
            // The call also receives m_pSettingsId, which designatedSettingsId returns.
            OdDbStub* pSection = pManager->designatedSection(spaceId, m_pSettingsId);
            if (pSection) {
                m_pSectionId = pSection;
                m_pSpaceId = spaceId;
            }
        }
    }
    // If space A was found first, a request for space B gets null without asking the manager.
    return m_pSectionId && m_pSpaceId == spaceId ? m_pSectionId : nullptr;
}
