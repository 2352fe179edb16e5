/*
 * Reads what R12 entity records have in common and passes the rest to the routine found for the
 * type. The caller fills m_header first: readEntity chooses by its type, and readEntityCommon
 * decides by its flags and the version which bytes to take from the filer. Fields have no markers
 * of their own, so one wrongly read or skipped shifts everything after it. Table records have to
 * be appended before the entities that refer to them by index, or the lookups find nothing.
 */
#include "db/filers/OdR12FileReader.h"

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbXDataBuffer.h"
#include "db/filers/OdR12Dispatch.h"
#include "db/iterators/OdXDataIteratorImpl.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdError.h"

#include <cmath>

namespace {

constexpr int kR12AppGroupCode = 1001;
// A direction divided by its length comes out within rounding of unit length; one further off
// was too small or too large to scale. Coarser than the default, as rounding grows with the
// exponent the division spans.
constexpr double kR12UnitLengthSlack = 1e-6;

// Types whose records carry their own z values from version 12 on.
bool r12TypeHasOwnZ(OdUInt8 type)
{
    return type == 1 || type == 2 || type == 21 || type == 22;
}

}  // namespace

// (3, 0, 4) has length 5 and gives (0.6, 0, 0.8), while a zero vector fails the length test. After
// false the caller must not use unit: the first exit leaves it unchanged, the last may leave a
// rejected quotient in it.
bool r12UnitDirection(const OdGeVector3d& v, OdGeVector3d& unit)
{
    const double length = v.length();
    if (!std::isfinite(length) || !(length > 0.0))
        return false;
    unit = v / length;
    return std::isfinite(unit.x) && std::isfinite(unit.y) && std::isfinite(unit.z) &&
           std::fabs(unit.length() - 1.0) < kR12UnitLengthSlack;
}

OdDbAuditInfo* odR12FilerAuditInfo(OdDbDwgFiler* pFiler)
{
    if (!pFiler)
        return nullptr;
    // The controller's audit comes before the filer's, which is asked when there is no controller
    // or it has none.
    if (OdDbFilerController* pController = pFiler->controller()) {
        if (OdDbAuditInfo* pInfo = pController->auditInfo())
            return pInfo;
    }
    return pFiler->getAuditInfo();
}

void OdR12FileReader::appendRecord(R12TableKind kind, const OdDbObjectId& id)
{
    m_records.append(kind, id, *this);
}

bool OdR12FileReader::lookupRecordId(R12TableKind kind, OdInt32 index, OdDbObjectId& id)
{
    return m_records.lookupRecordId(kind, index, id);
}

void OdR12FileReader::registerHandle(OdDbObject*, OdUInt64 handle)
{
    // Just the number is kept. readEntityCommon also calls this for entities without a handle, and
    // it then falls back to 0.
    m_nLastHandle = handle;
}

bool OdR12FileReader::readEntity(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult)
{
    // False means no routine exists, and pResult is then untouched. True doesn't promise an
    // object, since readNothing leaves pResult null.
    const R12EntityReaderEntry* pEntry = findR12EntityReader(m_header.type);
    if (!pEntry || !pEntry->reader)
        return false;
    (this->*(pEntry->reader))(pFiler, pResult);
    return true;
}

void OdR12FileReader::readEntityCommon(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    // Each entity starts from its own values: an entity never takes another's z.
    m_header.elevation = 0.0;
    m_header.thickness = 0.0;
    m_header.paperSpace = 0;
    OdDbDatabase* pDb = database();
    const int ver = version();

    OdDbObjectId layerId;
    if (m_header.layerIndex < 0) {
        if (pDb)
            layerId = pDb->getLayerZeroId();
    } else {
        lookupRecordId(kLayerTable, m_header.layerIndex, layerId);
    }

    // These bytes come from the header, not from the filer, so the position in the record does not
    // move.
    if (!m_header.extendedData.isEmpty())
        readExtendedData(pEntity);

    if (m_header.flags & OdR12EntityHeader::kHasColor)
        pEntity->setColorIndex(pFiler->readUInt8());

    // By-layer is the default. From version 14 the index has 16 bits, where 32766 means by-block
    // and 32767 keeps the default; before that it is one byte, where 255 means by-block and
    // by-layer is expressed by leaving the flag clear.
    OdDbObjectId linetypeId = pDb ? pDb->getLinetypeByLayerId() : OdDbObjectId();
    if (m_header.flags & OdR12EntityHeader::kHasLinetype) {
        if (ver >= 14) {
            const OdInt16 index = pFiler->readInt16();
            if (index == 32766)
                linetypeId = pDb ? pDb->getLinetypeByBlockId() : OdDbObjectId();
            else if (index != 32767)
                lookupRecordId(kLinetypeTable, index, linetypeId);
        } else {
            const OdUInt8 index = pFiler->readUInt8();
            if (index == 255)
                linetypeId = pDb ? pDb->getLinetypeByBlockId() : OdDbObjectId();
            else
                lookupRecordId(kLinetypeTable, index, linetypeId);
        }
    }

    // For types 1, 2, 21 and 22 from version 12 the bit says that z values are missing, and no
    // double follows. A line of version 11 or a circle of version 12 does have one here.
    if ((m_header.flags & OdR12EntityHeader::kHasElevation) && !(ver >= 12 && r12TypeHasOwnZ(m_header.type)))
        m_header.elevation = pFiler->readDouble();
    if (m_header.flags & OdR12EntityHeader::kHasThickness)
        m_header.thickness = pFiler->readDouble();

    m_header.handle = 0;
    if (ver >= 12 && (m_header.flags & OdR12EntityHeader::kHasHandle)) {
        // A count comes first, then the bytes from high to low: 2, 0x12, 0x34 gives 0x1234. A
        // count of 0 gives handle 0.
        const OdUInt8 count = pFiler->readUInt8();
        OdUInt64 handle = 0;
        for (OdUInt8 i = 0; i < count; ++i)
            handle = (handle << 8) | pFiler->readUInt8();  // only the last 8 bytes remain
        m_header.handle = handle;
    }
    if (ver >= 14 && (m_header.extraFlags & OdR12EntityHeader::kHasPaperSpace))
        m_header.paperSpace = OdUInt8(pFiler->readInt16() & 1);

    registerHandle(pEntity, m_header.handle);
    pEntity->setLayer(layerId);
    pEntity->setLinetype(linetypeId);
}

void OdR12FileReader::readExtendedData(OdDbEntity* pEntity)
{
    OdDbDatabase* pDb = database();
    OdBinaryData& bytes = m_header.extendedData;
    OdDwgR12XDataIteratorImpl items;
    items.setContext(this);
    items.setData(&bytes);

    // Built aside and given to the entity whole, so a throw leaves it untouched.
    OdDbXDataBuffer built;
    OdDbXDataBlock block(&built);
    OdBinaryData groups;
    bool damaged = false;
    while (!damaged && !items.atEnd()) {
        // Only an application group opens data: anything else ends the walk.
        OdUInt16 appIndex = 0;
        try {
            if (items.groupCode() != kR12AppGroupCode)
                break;
            // The application's index is the two bytes after the group code byte, low byte first:
            // 0x02, 0x01 gives 258. They are taken straight from the array, hence the size check.
            const OdUInt32 at = items.position() + 1;
            if (at + 2 > bytes.size())
                break;
            appIndex = OdUInt16(bytes[at] | (bytes[at + 1] << 8));
            items.advance();
        } catch (const OdError&) {
            break;
        }
        OdDbObjectId appId;
        lookupRecordId(kRegAppTable, appIndex, appId);
        // A named application is in use whether or not groups follow it.
        if (!appId.isNull()) {
            if (const OdDbObjectPtr pRecord = appId.openObject(OdDb::kForWrite)) {
                // Clears bit 0x80 and keeps the others, so 0xC0 becomes 0x40.
                if (const OdDbSymbolTableRecordPtr pApp = OdDbSymbolTableRecord::query(pRecord))
                    pApp->setFlags(OdUInt8(pApp->flags() & 0x7F));
            }
        }

        groups.clear();
        OdXDataR21IteratorImpl out;
        out.setData(&groups);
        // The groups are read even when the application was not found, because the walk must pass
        // them to reach the next one.
        while (!items.atEnd()) {
            try {
                if (items.groupCode() == kR12AppGroupCode)
                    break;
                const OdResBufPtr pItem = items.readResBuf(pDb);
                out.writeResBuf(pItem, pDb);
            } catch (const OdError& e) {
                if (e.code() != eInvalidIndex && e.code() != OdResult(67))
                    throw;
                // Groups converted before the damage are still stored below. Other errors leave
                // the method before the entity is changed.
                damaged = true;  // a group that does not fit ends the walk
                break;
            }
        }
        // An application the table lacks loses its groups.
        if (appId.isNull() || groups.isEmpty() || groups.size() > 0xFFFF)
            continue;
        // The size fits 16 bits here; 65536 would have become 0 in the cast.
        OdDbRegAppRef app(appId);
        block.setAppData(app, OdUInt16(groups.size()), groups.asArrayPtr(), pDb);
    }
    if (built.isEmpty())
        return;
    OdDbObjectImpl* pImpl = pEntity->impl();
    if (!pImpl->m_pXData)
        pImpl->m_pXData = new OdDbXDataBuffer;
    pImpl->m_pXData->assign(built);
}

OdAnsiString OdR12FileReader::readFixedString(OdDbDwgFiler* pFiler, OdUInt32 length)
{
    OdBinaryData bytes;
    bytes.resize(length);
    // The full length is read even if the text ends early, so the filer stands behind the field.
    // Eight bytes starting with "AB" and a zero give "AB"; without a zero the whole field is the
    // text.
    if (length)
        pFiler->readBytes(bytes.asArrayPtr(), length);
    OdUInt32 n = 0;
    while (n < length && bytes[n] != 0)
        ++n;
    const OdCodePageId codePage = database() ? database()->codePage() : OdCodePageId(0);
    return OdAnsiString(reinterpret_cast<const char*>(bytes.asArrayPtr()), int(n), codePage);
}

OdGeVector3d OdR12FileReader::readExtrusion(OdDbDwgFiler* pFiler, OdDbEntity* pEntity)
{
    const OdGeVector3d direction = pFiler->readVector3d();
    return OdDbDatabase::normalizedExtrusion(direction, database(), odR12FilerAuditInfo(pFiler),
                                             pEntity ? pEntity->impl()->m_id : OdDbObjectId());
}

void OdR12FileReader::readNothing(OdDbDwgFiler*, OdDbObjectPtr& pResult)
{
    // Takes no bytes from the filer.
    pResult.release();
}

void OdR12FileReader::replaceCreatedObject(OdDbObjectPtr& pResult, OdDbEntity* pNew)
{
    // pResult must hold an entity, as the casts aren't checked. The new object takes over its
    // common properties, extended data, owner and handle; an object without an id is not added to
    // a database.
    OdDbEntity* pOld = static_cast<OdDbEntity*>(pResult.get());
    OdDbEntityImpl* pFrom = static_cast<OdDbEntityImpl*>(pOld->impl());
    OdDbEntityImpl* pTo = static_cast<OdDbEntityImpl*>(pNew->impl());
    pTo->copyCommonProperties(*pFrom);
    std::swap(pTo->m_pXData, pFrom->m_pXData);
    const OdDbObjectId id = pFrom->m_id;
    if (!id.isNull() && pFrom->m_pDatabase)
        pFrom->m_pDatabase->addNewObject(pNew, pFrom->ownerId(), id.getHandle());
    // Comes last because this may drop the final reference to the old object, whose data is used
    // up to here.
    pResult = pNew;
}

OdDbObjectId OdR12FileReader::markerBlockId() const
{
    // Depends on the paperSpace value that readEntityCommon sets, so it has to be called after it.
    return m_header.paperSpace ? m_header.paperSpaceBlock : m_header.currentBlock;
}
