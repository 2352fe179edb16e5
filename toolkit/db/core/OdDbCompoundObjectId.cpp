#include "db/core/OdDbCompoundObjectId.h"

#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbCompoundObjectId, OdRxObject)

namespace {

OdStaticRxObject<OdDbCompoundObjectId> g_staticCompoundObjectId;

}  // namespace

OdDbCompoundObjectId::~OdDbCompoundObjectId()
{
    delete m_pImpl;
}

OdDbCompoundObjectId* OdDbCompoundObjectId::staticInstance()
{
    return &g_staticCompoundObjectId;
}
