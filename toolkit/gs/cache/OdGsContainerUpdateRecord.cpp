#include "gs/cache/OdGsContainerUpdateRecord.h"

#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsThreadContextMap.h"

OdGsContainerUpdateRecord::OdGsContainerUpdateRecord() : m_pRootState(new OdGsRootState(this)) {}

OdGsContainerUpdateRecord::OdGsContainerUpdateRecord(OdGsContainerNode* pContainer, OdGsViewImpl* pView,
                                                     OdGsModel& model)
    : m_pView(pView), m_pModel(&model), m_pContainer(pContainer), m_pRootState(new OdGsRootState(this))
{
    model.countViews(m_ownCounters, m_nNonZero);
    findLastViewIndex();
}

OdGsContainerUpdateRecord::~OdGsContainerUpdateRecord()
{
    // The root state's finish step still reads the record.
    m_pRootState.reset();
}

void OdGsContainerUpdateRecord::findLastViewIndex()
{
    m_lastViewIndex = -1;
    for (OdUInt32 i = m_pCounters->size(); i-- > 0;) {
        if ((*m_pCounters)[i] != 0) {
            m_lastViewIndex = OdInt32(i);
            break;
        }
    }
}

OdGsThreadUpdateContext* OdGsContainerUpdateRecord::threadContext() const
{
    return m_pThreadMap ? m_pThreadMap->currentContext() : m_pSingleContext;
}
