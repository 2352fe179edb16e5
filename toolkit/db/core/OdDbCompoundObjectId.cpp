/*
 * Ties the life of the implementation object to its id.
 */
#include "db/core/OdDbCompoundObjectId.h"

#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbCompoundObjectId, OdRxObject)

OdDbCompoundObjectId::~OdDbCompoundObjectId()
{
    delete m_pImpl;
}
