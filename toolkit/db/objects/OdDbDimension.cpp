/*
 * Finds the effective value of a dimension variable and gives guarded access to the data that
 * dimensions share. A typed lookup such as dimgap runs through variableOrDefault and typedVariable
 * to dimensionVariable, which asks the extended data first, then the given style, then the
 * database's current style. When no usable value comes back, defaultVariable warns the host and
 * chooses a default by the database's units. The accessors read and write m_common in the
 * implementation, behind a read or write guard.
 */
#include "db/objects/OdDbDimension.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "runtime/OdError.h"

#include <type_traits>

OD_RX_DEFINE_CLASS(OdDbDimension, OdDbEntity)

namespace {

constexpr int kControlStringCode = 1002;
constexpr int kOverrideCode = 1070;
constexpr OdUInt32 kMissingDimensionVariable = 312;

// The type is compared first, so getString is not reached for an item that is no control string.
bool isControlString(const OdResBuf* pRb, const OdChar* text)
{
    return pRb->restype() == kControlStringCode && pRb->getString() == text;
}

// The value after the override pair of the code, or null.
OdResBufPtr overrideOf(const OdDbObject* pDimension, int code)
{
    if (!pDimension)
        return OdResBufPtr();
    OdResBufPtr pRb;
    try {
        // This form reports damage by throwing. The call in the handler passes a status instead,
        // and the chain it returns is walked like an undamaged one; the status itself is not read.
        pRb = pDimension->xDataOf(u"ACAD");
    } catch (const OdError&) {
        // Damaged stored data: the items before the damage still count.
        OdResult status = eOk;
        pRb = pDimension->xDataOf(u"ACAD", &status);
    }
    while (pRb && !isControlString(pRb, u"{"))
        pRb = pRb->next();
    if (!pRb)
        return OdResBufPtr();
    pRb = pRb->next();
    // The walk goes pair by pair. With { 40 2.0 147 0.2 } and code 147, the pair of 40 is passed
    // over, then 147 matches and the item holding 0.2 is returned.
    while (pRb) {
        const OdResBufPtr pValue = pRb->next();
        if (!pValue || isControlString(pRb, u"}") || pRb->restype() != kOverrideCode)
            break;
        if (pRb->getInt16() == code)
            return pValue;
        // The step goes over the value as well as the code: integer values are 1070 items too and
        // would otherwise be taken for codes.
        pRb = pValue->next();
    }
    return OdResBufPtr();
}

OdDbDatabase* databaseOf(const OdDbObjectId& styleId, const OdDbObject* pDimension)
{
    // The style's database takes precedence over the dimension's; the result is null when neither
    // a style id nor a dimension is given.
    if (!styleId.isNull())
        return styleId.database();
    return pDimension ? pDimension->impl()->m_pDatabase : nullptr;
}

// The value of the code as a double or 16-bit integer; false without one.
template <class T>
bool typedVariable(const OdDbObjectId& styleId, int code, const OdDbDimension* pDimension, T& value)
{
    // The lookup stays outside the try block, so an error about a current style of the wrong class
    // reaches the caller instead of turning into a default.
    const OdResBufPtr pRb = OdDbDimension::dimensionVariable(styleId, code, pDimension);
    if (!pRb)
        return false;
    try {
        if constexpr (std::is_same_v<T, double>)
            value = pRb->getDouble();
        else
            value = pRb->getInt16();
    } catch (const OdError& e) {
        // Only the two type mismatches count as having no value. The style is not asked again
        // then: a text stored as the override of 147 gives the default even when the style holds
        // 0.3.
        if (e.code() != eInvalidVariantType && e.code() != eWrongValueType)
            throw;
        return false;
    }
    return true;
}

// The default of a variable without a value: the metric one in a metric
// database. The host hears of the missing value.
template <class T>
T defaultVariable(const OdDbObjectId& styleId, const OdDbDimension* pDimension, T imperial, T metric)
{
    OdDbDatabase* pDb = databaseOf(styleId, pDimension);
    // Without a database there are neither units to go by nor a host to warn.
    if (!pDb)
        return imperial;
    if (OdDbHostAppServices* pHost = pDb->appServices())
        pHost->warning(OdResult(kMissingDimensionVariable), pDimension ? pDimension->impl()->m_id : OdDbObjectId());
    return pDb->measurementSystem() == 1 ? metric : imperial;
}

template <class T>
T variableOrDefault(const OdDbObjectId& styleId, int code, const OdDbDimension* pDimension, T imperial, T metric)
{
    T value{};
    if (typedVariable(styleId, code, pDimension, value))
        return value;
    return defaultVariable(styleId, pDimension, imperial, metric);
}

}  // namespace

OdResBufPtr OdDbDimension::dimensionVariable(const OdDbObjectId& styleId, int code, const OdDbObject* pDimension)
{
    if (OdResBufPtr pOverride = overrideOf(pDimension, code))
        return pOverride;
    // An id that opens as nothing, or as an object of another class, leaves pStyle null and leads
    // to the current style.
    OdDbDimStyleTableRecordPtr pStyle = OdDbDimStyleTableRecord::query(styleId.openObject().get());
    if (!pStyle) {
        OdDbDatabase* pDb = databaseOf(styleId, pDimension);
        const OdDbObjectId currentId = pDb ? pDb->currentDimStyleId() : OdDbObjectId();
        if (currentId.isNull())
            return OdResBufPtr();
        // The opened object is kept in its own variable because the error below needs its class.
        const OdDbObjectPtr pCurrent = currentId.safeOpenObject();
        pStyle = OdDbDimStyleTableRecord::query(pCurrent.get());
        if (!pStyle)
            throw OdError_NotThatKindOfClass(pCurrent->rxClass(), OdDbDimStyleTableRecord::desc());
    }
    // This can be null too, for a code the style has no variable for.
    return pStyle->dimStyleData().variableByCode(code);
}

double OdDbDimension::dimgap(const OdDbObjectId& styleId, const OdDbDimension* pDimension)
{
    return variableOrDefault(styleId, 147, pDimension, 0.09, 0.625);
}

double OdDbDimension::dimscale(const OdDbObjectId& styleId, const OdDbDimension* pDimension)
{
    return variableOrDefault(styleId, 40, pDimension, 1.0, 1.0);
}

OdInt16 OdDbDimension::dimtad(const OdDbObjectId& styleId, const OdDbDimension* pDimension)
{
    // Both defaults are cast because the template deduces its type from them, and that type makes
    // typedVariable read a 16-bit integer rather than a double.
    return variableOrDefault(styleId, 77, pDimension, OdInt16(0), OdInt16(1));
}

// A derived kind passes its own larger implementation here, which the static casts of its accessor
// rely on.
OdDbDimension::OdDbDimension(OdDbDimensionImpl* pImpl) : OdDbEntity(pImpl ? pImpl : new OdDbDimensionImpl) {}

OdDbObjectId OdDbDimension::dimensionStyle() const
{
    assertReadEnabled();
    return dimensionImpl()->m_common.m_dimStyleId;
}

void OdDbDimension::setDimensionStyle(const OdDbObjectId& styleId)
{
    assertWriteEnabled();
    // The lookup functions do not read this id; callers pass them the style they want.
    dimensionImpl()->m_common.m_dimStyleId = styleId;
}

OdDbObjectId OdDbDimension::dimBlockId() const
{
    assertReadEnabled();
    return dimensionImpl()->m_common.m_blockId;
}

void OdDbDimension::setDimBlockId(const OdDbObjectId& blockId)
{
    assertWriteEnabled();
    dimensionImpl()->m_common.m_blockId = blockId;
}

OdGePoint3d OdDbDimension::textPosition() const
{
    assertReadEnabled();
    return dimensionImpl()->m_common.m_textPosition;
}

void OdDbDimension::setTextPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    dimensionImpl()->m_common.m_textPosition = position;
}

OdString OdDbDimension::dimensionText() const
{
    assertReadEnabled();
    return dimensionImpl()->m_common.m_text;
}

void OdDbDimension::setDimensionText(const OdString& text)
{
    assertWriteEnabled();
    dimensionImpl()->m_common.m_text = text;
}

OdGeVector3d OdDbDimension::normal() const
{
    assertReadEnabled();
    return dimensionImpl()->m_common.m_normal;
}

void OdDbDimension::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    dimensionImpl()->m_common.m_normal = normal;
}

void OdDbDimension::rxInit()
{
    // No creation function is passed, unlike in the registration of the concrete kinds.
    odDbRegisterClass(g_pDesc, u"OdDbDimension", OdDbEntity::desc());
}

void OdDbDimension::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
