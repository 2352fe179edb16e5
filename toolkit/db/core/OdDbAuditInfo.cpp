/*
 * Forwards a fault of an object to the virtual named form, so a host that overrides that one form
 * receives both kinds of report.
 */
#include "db/core/OdDbAuditInfo.h"

#include "runtime/OdRxClass.h"
#include "runtime/OdRxObject.h"

void OdDbAuditInfo::printError(const OdString&, const OdString&, const OdString&, const OdString&) {}

void OdDbAuditInfo::printError(const OdRxObject* pObject, const OdString& value, const OdString& validation,
                               const OdString& defaultValue)
{
    const OdRxClass* pClass = pObject ? pObject->rxClass() : nullptr;
    printError(pClass ? pClass->name() : OdString(u"object"), value, validation, defaultValue);
}
