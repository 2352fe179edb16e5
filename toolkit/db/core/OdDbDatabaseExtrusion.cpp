// The database's repairs of directions read from files, and its stored format.

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHandle.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbBlockReference.h"
#include "runtime/OdError.h"
#include "runtime/OdUntrustedFormat.h"

#include <cmath>

namespace {

// A normal whose length is below this is no normal at all.
constexpr double kZeroNormal = 2e-8;
// A scaled normal whose squared length is this close to 1 is at unit length.
constexpr double kUnitSquareTolerance = 2e-8;
// A scale factor this close to 1 means nothing was scaled.
constexpr double kScaleTolerance = 1e-8;
// Messages of the host: the value, what a valid normal is, and the two repairs.
constexpr OdUInt32 kMessageValidNormal = 500;
constexpr OdUInt32 kMessageZeroNormal = 512;
constexpr OdUInt32 kMessageNormalValue = 708;
constexpr OdUInt32 kMessageUnitNormal = 721;

OdString describedObject(const OdDbObjectId& objectId)
{
    try {
        if (OdDbObjectPtr pObject = objectId.openObject(OdDb::kForRead, true))
            return objectDescription(pObject.get());
    } catch (const OdError&) {
        // An object still open elsewhere (being read) is described by its handle.
    }
    OdString text(u"OdDbObject(");
    text += objectId.getHandle().ascii();
    text += u")";
    return text;
}

void reportRepair(const OdGeVector3d& normal, OdUInt32 repairMessage, OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo,
                  const OdDbObjectId& objectId)
{
    if (objectId.isNull())
        return;
    OdDbDatabase* pIdDb = objectId.database();
    OdDbHostAppServices* pHost = pIdDb ? pIdDb->appServices() : (pDb ? pDb->appServices() : nullptr);
    if (!pHost)
        return;
    const OdString value = odFormatUntrusted(pHost->formatMessage(kMessageNormalValue), {normal.x, normal.y, normal.z});
    if (pAuditInfo) {
        pAuditInfo->errorsFound(1);
        if (pAuditInfo->fixErrors())
            pAuditInfo->errorsFixed(1);
        pAuditInfo->printError(describedObject(objectId), value, pHost->formatMessage(kMessageValidNormal),
                               pHost->formatMessage(repairMessage));
    } else {
        OdString text = describedObject(objectId);
        text += u":\n";
        text += value;
        pHost->warning(text);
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
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) {
        // The arithmetic below would hand such a normal back unchanged.
        reportRepair(direction, kMessageZeroNormal, pDb, pAuditInfo, objectId);
        return OdGeVector3d::kZAxis;
    }
    // Components above 1 are divided out first, so that the squares cannot overflow.
    OdGeVector3d scaled = direction;
    double factor = 1.0;
    for (double* pComponent : {&scaled.x, &scaled.y, &scaled.z}) {
        const double magnitude = std::fabs(*pComponent);
        if (magnitude > 1.0) {
            scaled /= magnitude;
            factor *= magnitude;
        }
    }
    const double squared = scaled.x * scaled.x + scaled.y * scaled.y + scaled.z * scaled.z;
    if (!(std::fabs(factor) - 1.0 > kScaleTolerance) && !(std::fabs(squared - 1.0) > kUnitSquareTolerance))
        return direction;
    const double length = std::sqrt(squared) * factor;
    if (length < kZeroNormal) {
        reportRepair(direction, kMessageZeroNormal, pDb, pAuditInfo, objectId);
        return OdGeVector3d::kZAxis;
    }
    reportRepair(direction, kMessageUnitNormal, pDb, pAuditInfo, objectId);
    return scaled / std::sqrt(squared);
}
