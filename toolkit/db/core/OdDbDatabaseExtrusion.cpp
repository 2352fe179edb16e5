// The database's repairs of directions read from files, and its stored format.

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHandle.h"
#include "db/core/OdDbHostAppServices.h"

#include <cmath>

namespace {

// Below this length a direction is taken for no direction at all.
constexpr double kShortestExtrusion = 2e-8;
// A length this close to 1 needs no repair.
constexpr double kUnitTolerance = 1e-10;

OdString vectorText(const OdGeVector3d& v)
{
    OdString text;
    text.format(u"(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}

void reportRepair(const OdGeVector3d& direction, OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo,
                  const OdDbObjectId& objectId)
{
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    if (pAuditInfo) {
        pAuditInfo->errorsFound(1);
        pAuditInfo->errorsFixed(1);
        if (pHost) {
            OdString name = pHost->formatMessage(500);
            name += u" ";
            name += objectId.getHandle().ascii();
            pAuditInfo->printError(name + u" " + pHost->formatMessage(512), vectorText(direction),
                                   pHost->formatMessage(708), pHost->formatMessage(721));
        }
    } else if (pHost) {
        pHost->warning(pHost->formatMessage(721) + u" " + vectorText(direction));
    }
}

}  // namespace

int OdDbDatabase::formatVersion(int* pFlag) const
{
    if (pFlag)
        *pFlag = m_pImpl->m_nFormatFlag;
    return m_pImpl->m_nFormatVersion;
}

OdGeVector3d OdDbDatabase::normalizedExtrusion(const OdGeVector3d& direction, OdDbDatabase* pDb,
                                               OdDbAuditInfo* pAuditInfo, const OdDbObjectId& objectId)
{
    const double length = direction.length();
    if (!(length >= kShortestExtrusion) || !std::isfinite(length)) {
        reportRepair(direction, pDb, pAuditInfo, objectId);
        return OdGeVector3d::kZAxis;
    }
    if (std::fabs(length - 1.0) <= kUnitTolerance)
        return direction;
    reportRepair(direction, pDb, pAuditInfo, objectId);
    return direction / length;
}
