#pragma once
// OdR12FileReader: the context in which R12 entity records are read. It holds the
// entity header, the file version, the record lists of the symbol tables read so
// far (by which records name each other) and the audit reporter, and offers the
// per-type entity readers and the routines they share.
//
// Every reader takes the filer and the result: it creates the object, reads the
// common data and then its own fields, and hands the new entity back in the
// result (emptied first, so a failure leaves it empty). Objects are made outside
// the database; the walk adds them where they belong. Only a block's begin and
// end markers join their block record, and only once the whole record is read.
// Reading past the data is the filer's failure and goes to the caller.

#include "db/filers/OdR12EntityHeader.h"
#include "db/filers/OdR12RecordLists.h"
#include "db/iterators/OdR12FileContext.h"
#include "db/core/OdDbObject.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdAnsiString.h"

#include <vector>

class OdDbAuditInfo;
class OdDbDwgFiler;
class OdDbEntity;
class OdDbText;
class OdDbBlockReference;
class OdDbSymbolTableRecord;
class OdDbViewport;

class OdR12FileReader : public OdR12FileContext {
public:
    OdR12FileReader(OdDbDatabase* pDb, int version) : OdR12FileContext(pDb), m_nVersion(version) {}

    // The file's format version (9 to 16 and above matter to the readers).
    virtual int version() const { return m_nVersion; }
    void setVersion(int version) { m_nVersion = version; }
    OdR12EntityHeader& header() { return m_header; }
    OdR12RecordLists& records() { return m_records; }
    // Appends a record to the kind's list in file order (layers and applications
    // also to the tables extended data reads).
    void appendRecord(R12TableKind kind, const OdDbObjectId& id);
    // The id at the index of the kind's list, marked used; the null id past it.
    virtual bool lookupRecordId(R12TableKind kind, OdInt32 index, OdDbObjectId& id);
    // Records the handle read for a new object (called once per entity).
    virtual void registerHandle(OdDbObject* pObject, OdUInt64 handle);
    OdUInt64 lastRegisteredHandle() const { return m_nLastHandle; }
    // Where repairs are counted; null: reported to the host.
    virtual OdDbAuditInfo* auditReporter() const { return m_pAuditInfo; }
    void setAuditReporter(OdDbAuditInfo* pAuditInfo) { m_pAuditInfo = pAuditInfo; }

    // Reads the record of the header's type with its routine; false (nothing read,
    // nothing made) for a type without one.
    bool readEntity(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);

    // The data every entity record starts with: layer, extended data, colour,
    // linetype, elevation, thickness, handle and paper space. Elevation, thickness
    // and paper space start at 0 for each entity.
    void readEntityCommon(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
    // length bytes, cut at the first zero byte, in the database's code page.
    OdAnsiString readFixedString(OdDbDwgFiler* pFiler, OdUInt32 length);
    // A direction at unit length (a too short one becomes +Z); repairs reported.
    OdGeVector3d readExtrusion(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);

    // Types 5, 6 and 10: nothing is read and nothing made.
    void readNothing(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readLine(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void read3dLine(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readPoint(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readCircle(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readArc(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readTraceOrSolid(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readFace(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readShape(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readText(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readAttributeDefinition(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readAttribute(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readBlockBegin(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readBlockEnd(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readInsert(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readSequenceEnd(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    // A polyline of the kind its flags name; it stays the current polyline,
    // whose kind its vertices take, until its sequence end.
    void readPolyline(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    // A vertex or face record of the current polyline's kind. Without a current
    // polyline the vertex is dropped with one audit report and the result is
    // left as it was.
    void readVertex(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    void readDimension(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
    // A viewport, linked to the VX record whose address is the header's entity
    // address. A VX record naming a record past the database's VX table throws
    // OdError_InvalidIndex with the viewport left without a link.
    void readViewport(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);

    // The polyline whose vertices are being read; null outside a sequence.
    const OdDbObjectPtr& currentPolyline() const { return m_pCurrentPolyline; }

    // Symbol-table records: the part common to all tables, then the table's own.
    void readRecordCommon(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readBlockRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readLinetypeRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readLayerRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readTextStyleRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readViewRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readUcsRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readViewportRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readRegAppRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readDimStyleRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    void readVxRecord(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
    // The common part and then the kind's own with the record table's routines.
    void readRecord(OdDbDwgFiler* pFiler, R12TableKind kind, OdDbSymbolTableRecord* pRecord);

    // What the records leave for the walk: the block-definition offsets in table
    // order, and the VX records with the addresses of their viewports. Both are
    // numbers to match, never dereferenced.
    struct VxLink {
        OdDbObjectId recordId;
        OdInt32 address;
    };
    const std::vector<OdUInt32>& blockOffsets() const { return m_blockOffsets; }
    const std::vector<VxLink>& vxLinks() const { return m_vxLinks; }
    // Added to the low 31 bits of a negative VX address other than -1.
    void setVxBaseAddress(OdInt32 base) { m_nVxBaseAddress = base; }
    // The number of the viewport that becomes the database's current one.
    void setActiveViewportNumber(OdInt16 number) { m_nActiveViewport = number; }

    // The optional fields texts, attribute definitions and attributes share,
    // governed by the option bits from baseBit up.
    void readTextOptions(OdDbDwgFiler* pFiler, OdDbText* pText, OdUInt16 baseBit);
    void readInsertCommon(OdDbDwgFiler* pFiler, OdDbBlockReference* pInsert);
    void readInsertNormal(OdDbDwgFiler* pFiler, OdDbBlockReference* pInsert);

    // Puts pNew in the place of the object in pResult: the common entity data and
    // the extended data move over; a resident object is exchanged under its id.
    void replaceCreatedObject(OdDbObjectPtr& pResult, OdDbEntity* pNew);

private:
    void readExtendedData(OdDbEntity* pEntity);
    void reportVertexWithoutPolyline(OdDbEntity* pVertex);
    void linkViewport(OdDbViewport* pViewport, OdInt16 number);
    // The block record that block markers work on: paper space or the current block.
    OdDbObjectId markerBlockId() const;

    int m_nVersion;
    OdR12EntityHeader m_header;
    OdR12RecordLists m_records;
    OdDbAuditInfo* m_pAuditInfo = nullptr;
    OdUInt64 m_nLastHandle = 0;
    bool m_b3dMode = false;
    OdDbObjectPtr m_pCurrentPolyline;
    std::vector<OdUInt32> m_blockOffsets;
    std::vector<VxLink> m_vxLinks;
    OdInt32 m_nVxBaseAddress = 0;
    OdInt16 m_nActiveViewport = 0;
};

// The direction at unit length, for turning points by a normal as it is read
// and written; false for one that gives no direction (zero, too small or too large to scale,
// or not finite).
bool r12UnitDirection(const OdGeVector3d& v, OdGeVector3d& unit);

// The filer's audit information: its controller's, else its own; null for none.
OdDbAuditInfo* odR12FilerAuditInfo(OdDbDwgFiler* pFiler);
