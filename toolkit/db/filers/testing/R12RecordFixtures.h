#pragma once
// Test support for R12 entity records: a database with a few records in each
// table that entity records name, the reader's and writer's record lists filled
// alike in file order, and the walk's part around a record: the common data
// written before the entity's own fields and the header handed over to the
// reader.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbXDataBuffer.h"
#include "db/filers/OdDwgByteFiler.h"
#include "db/filers/OdR12FileReader.h"
#include "db/filers/OdR12FileWriter.h"
#include "db/iterators/OdXDataIteratorImpl.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLinetypeTableRecord.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbTextStyleTableRecord.h"

struct R12TestTables {
    // In file order.
    OdDbObjectId layers[2];     // "0", "WALLS"
    OdDbObjectId linetypes[2];  // "Continuous", "DASHED"
    OdDbObjectId styles[2];     // "Standard", "NOTES"
    OdDbObjectId apps[2];       // "APP1", "APP2"
    OdDbObjectId blocks[1];     // "DOOR"
    OdDbObjectId modelSpace;
    OdDbObjectId paperSpace;

    explicit R12TestTables(OdDbDatabase* pDb)
    {
        layers[0] = pDb->getLayerZeroId();
        layers[1] = addRecord(pDb->getLayerTableId(), OdDbLayerTableRecord::createObject(), u"WALLS");
        linetypes[0] = pDb->getLinetypeContinuousId();
        linetypes[1] = addRecord(pDb->getLinetypeTableId(), OdDbLinetypeTableRecord::createObject(), u"DASHED");
        styles[0] = addRecord(pDb->getTextStyleTableId(), OdDbTextStyleTableRecord::createObject(), u"Standard");
        styles[1] = addRecord(pDb->getTextStyleTableId(), OdDbTextStyleTableRecord::createObject(), u"NOTES");
        apps[0] = addRecord(pDb->getRegAppTableId(), OdDbRegAppTableRecord::createObject(), u"APP1");
        apps[1] = addRecord(pDb->getRegAppTableId(), OdDbRegAppTableRecord::createObject(), u"APP2");
        blocks[0] = addRecord(pDb->getBlockTableId(), OdDbBlockTableRecord::createObject(), u"DOOR");
        modelSpace = pDb->getModelSpaceId();
        paperSpace = pDb->getPaperSpaceId();
    }

    static OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* pRecord, const OdChar* name)
    {
        OdDbSymbolTablePtr pTable(tableId.safeOpenObject(OdDb::kForWrite));
        pRecord->setName(name);
        return pTable->add(pRecord);
    }

    template <class Context>
    void fill(Context& context) const
    {
        for (const OdDbObjectId& id : layers)
            context.appendRecord(kLayerTable, id);
        for (const OdDbObjectId& id : linetypes)
            context.appendRecord(kLinetypeTable, id);
        for (const OdDbObjectId& id : styles)
            context.appendRecord(kTextStyleTable, id);
        for (const OdDbObjectId& id : apps)
            context.appendRecord(kRegAppTable, id);
        for (const OdDbObjectId& id : blocks)
            context.appendRecord(kBlockTable, id);
        context.header().currentBlock = modelSpace;
        context.header().paperSpaceBlock = paperSpace;
    }
};

// The entity's extended data in the R12 layout of the writer's tables.
inline OdBinaryData r12ExtendedDataOf(OdR12FileWriter& writer, const OdDbEntity* pEntity)
{
    OdBinaryData bytes;
    OdDwgR12XDataIteratorImpl out;
    out.setContext(&writer);
    out.setData(&bytes);
    for (OdResBufPtr pItem = pEntity->xData(); pItem; pItem = pItem->next())
        out.writeResBuf(pItem, writer.database());
    return bytes;
}

// Writes a whole record as the walk would: the entity's own fields with its
// writer, then the common data before them; the header is left in the writer
// (with layer index, flags and extended data) for the reader. False when the
// entity's class has no writer.
inline bool writeR12Record(OdR12FileWriter& writer, OdDbEntity* pEntity, OdBinaryData& record)
{
    OdDbDatabase* pDb = writer.database();
    OdR12EntityHeader& header = writer.header();
    header.flags = 0;
    header.extraFlags = 0;
    header.elevation = 0.0;
    header.thickness = 0.0;
    OdBinaryData fields;
    fields.reserve(256);
    OdStaticRxObject<OdDwgByteFiler> fieldFiler;
    fieldFiler.setDatabase(pDb);
    fieldFiler.openWrite(&fields);
    if (!writer.writeEntity(&fieldFiler, pEntity))
        return false;
    fieldFiler.close();

    const OdDbObjectId layerId = pEntity->layerId();
    header.layerIndex = OdInt16(layerId == pDb->getLayerZeroId() ? -1 : writer.indexOf(kLayerTable, layerId));
    header.extendedData = r12ExtendedDataOf(writer, pEntity);
    const bool ownZ = header.type == 1 || header.type == 2 || header.type == 21 || header.type == 22;

    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.setDatabase(pDb);
    record.clear();
    record.reserve(fields.size() + 32);
    filer.openWrite(&record);
    if (pEntity->colorIndex() != 256) {
        header.flags |= OdR12EntityHeader::kHasColor;
        filer.writeUInt8(OdUInt8(pEntity->colorIndex()));
    }
    const OdDbObjectId linetypeId = pEntity->linetypeId();
    if (!linetypeId.isNull() && linetypeId != pDb->getLinetypeByLayerId()) {
        header.flags |= OdR12EntityHeader::kHasLinetype;
        filer.writeInt16(linetypeId == pDb->getLinetypeByBlockId()
                             ? OdInt16(32766)
                             : OdInt16(writer.indexOf(kLinetypeTable, linetypeId)));
    }
    if (!ownZ && header.elevation != 0.0) {
        header.flags |= OdR12EntityHeader::kHasElevation;
        filer.writeDouble(header.elevation);
    }
    if (header.thickness != 0.0) {
        header.flags |= OdR12EntityHeader::kHasThickness;
        filer.writeDouble(header.thickness);
    }
    const OdUInt64 handle = pEntity->objectId().isNull() ? 0 : OdUInt64(pEntity->objectId().getHandle());
    if (handle) {
        header.flags |= OdR12EntityHeader::kHasHandle;
        filer.writeUInt8(8);
        for (int shift = 56; shift >= 0; shift -= 8)
            filer.writeUInt8(OdUInt8(handle >> shift));
    }
    if (header.paperSpace) {
        header.extraFlags |= OdR12EntityHeader::kHasPaperSpace;
        filer.writeInt16(1);
    }
    filer.writeBytes(fields.asArrayPtr(), OdUInt32(fields.size()));
    filer.close();
    return true;
}

// Hands the written header to the reader as the walk would and reads the record.
inline bool readR12Record(OdR12FileReader& reader, const OdR12EntityHeader& written, const OdBinaryData& record,
                          OdDbObjectPtr& pResult, OdDbFilerController* pController = nullptr,
                          OdDbAuditInfo* pAuditInfo = nullptr)
{
    OdR12EntityHeader& header = reader.header();
    header.type = written.type;
    header.options = written.options;
    header.layerIndex = written.layerIndex;
    header.flags = written.flags;
    header.extraFlags = written.extraFlags;
    header.extendedData = written.extendedData;
    header.entityAddress = written.entityAddress;
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.setDatabase(reader.database());
    filer.setController(pController);
    filer.setAuditInfo(pAuditInfo);
    filer.openRead(&record);
    return reader.readEntity(&filer, pResult);
}
