#include "db/core/OdDbAuditInfo.h"

void OdDbAuditInfo::printError(const OdString&, const OdString&, const OdString&, const OdString&) {}
