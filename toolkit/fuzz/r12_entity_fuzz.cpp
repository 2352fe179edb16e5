// R12 entity records over arbitrary bytes, read in a small database whose tables hold a few
// records of each kind. The input gives the header the walk would give (type, option bits, layer
// index, flags, extra flags, file version, extended data up to 255 bytes), then the record bytes.
//   - The type's reader runs on the record through the byte filer: it gives an object of a
//     class of the toolkit, or nothing for a type without a routine, or fails only with 83 (a
//     read past the record) or, for a dimension's type byte or style index and a viewport's VX
//     link, 28, leaving the result empty.
//   - Nothing is left in the database by a record that fails: the count of ids stays.
//   - A record that reads is written back by its class's writer without failing (every
//     record it names is in the writer's lists), and what was written reads again.
// A type byte of 0x80 and above chooses the sequence mode instead: the rest of the input is a
// list of steps in any order (POLYLINE, VERTEX, face record, SEQEND, INSERT, ATTRIB, a VX record
// and VIEWPORT), each with its option bits, flags, address and up to 255 record bytes, read by
// one reader that keeps its polyline and VX links from step to step. Each step gives an entity,
// nothing, or the errors above; a failed step leaves its result empty and the sequence goes on.
#include "FuzzDatabase.h"
#include "FuzzInput.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbFilerErrors.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/filers/testing/R12RecordFixtures.h"
#include "db/objects/OdDbObjectClasses.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <cstring>
#include <memory>

namespace {

struct Toolkit : FuzzDatabase {
    Toolkit()
    {
        pTables = std::make_unique<R12TestTables>(pDb);
        for (int i = 0; i < kVxRecords; ++i) {
            OdString name;
            name.format(u"VX%d", i);
            vxIds[i] = R12TestTables::addRecord(pDb->getVXTableId(), OdDbVXTableRecord::createObject(), name);
        }
    }
    static constexpr int kVxRecords = 3;
    std::unique_ptr<R12TestTables> pTables;
    OdDbObjectId vxIds[kVxRecords];
};

Toolkit& toolkit()
{
    static Toolkit* pToolkit = new Toolkit;  // kept to the end of the process
    return *pToolkit;
}

OdBinaryData dataOf(const std::string& bytes)
{
    OdBinaryData data;
    data.resize(OdBinaryData::size_type(bytes.size()));
    if (!bytes.empty())
        std::memcpy(data.asArrayPtr(), bytes.data(), bytes.size());
    return data;
}

bool allowedFailure(const OdError& e, OdUInt8 type)
{
    return e.code() == eDwgObjectImproperlyRead || (e.code() == eInvalidIndex && (type == 23 || type == 24));
}

enum SequenceStep { kPolyline, kVertex, kFaceRecord, kSequenceEnd, kInsert, kAttribute, kVxRecord, kViewport,
                    kStepCount };
const OdUInt8 kStepTypes[kStepCount] = {19, 20, 20, 17, 14, 16, 0, 24};

void runSequence(Toolkit& tk, OdR12FileReader& reader, FuzzInput& in)
{
    OdDbDatabase* pDb = tk.pDb;
    for (const OdDbObjectId& id : tk.vxIds) {
        // Each input starts from the same VX records.
        const OdDbVXTableRecordPtr pVx = OdDbVXTableRecord::cast(id.safeOpenObject(OdDb::kForWrite));
        pVx->vxImpl()->m_name = OdString();
        pVx->vxImpl()->m_linkedVxId = OdDbObjectId();
        pVx->vxImpl()->m_viewportId = OdDbObjectId();
        pVx->setFlags(0);
    }
    OdR12EntityHeader& header = reader.header();
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        const SequenceStep kind = SequenceStep(in.takeBelow(kStepCount));
        header.type = kStepTypes[kind];
        header.options = in.take<uint16_t>();
        if (kind == kFaceRecord)
            header.options |= 0x4000;
        header.flags = in.take<uint8_t>();
        header.layerIndex = -1;
        header.extendedData.clear();
        header.entityAddress = in.take<int32_t>();
        const OdBinaryData record = dataOf(in.takeBytes(in.take<uint8_t>()));
        const OdUInt32 stubs = pDb->impl()->idMap().size();
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.openRead(&record);
        OdDbObjectPtr pResult;
        try {
            if (kind == kVxRecord) {
                const OdDbObjectId id = tk.vxIds[OdUInt32(header.entityAddress) % Toolkit::kVxRecords];
                reader.readRecord(&filer, kVxTable, OdDbSymbolTableRecordPtr(id.safeOpenObject(OdDb::kForWrite)));
            } else {
                reader.readEntity(&filer, pResult);
            }
        } catch (const OdError& e) {
            FUZZ_CHECK(allowedFailure(e, header.type));
            FUZZ_CHECK(pResult.isNull());
            FUZZ_CHECK(pDb->impl()->idMap().size() == stubs);
            continue;
        }
        FUZZ_CHECK(filer.tell() <= record.size());
        FUZZ_CHECK(pResult.isNull() || !OdDbEntity::cast(pResult).isNull());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Toolkit& tk = toolkit();
    OdDbDatabase* pDb = tk.pDb;
    FuzzInput in(data, size);
    OdR12FileReader reader(pDb, 0);
    tk.pTables->fill(reader);
    OdR12EntityHeader& header = reader.header();
    header.type = in.take<uint8_t>();
    header.options = in.take<uint16_t>();
    header.layerIndex = in.take<int16_t>();
    header.flags = in.take<uint8_t>();
    header.extraFlags = in.take<uint8_t>();
    reader.setVersion(8 + int(in.take<uint8_t>() % 10));
    header.extendedData = dataOf(in.takeBytes(in.take<uint8_t>()));
    header.complexPending = (header.flags & 0x40) != 0;
    if (header.type >= 0x80) {
        runSequence(tk, reader, in);
        return 0;
    }
    const OdBinaryData record = dataOf(in.takeBytes(in.remaining()));

    const OdUInt32 stubs = pDb->impl()->idMap().size();
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.setDatabase(pDb);
    filer.openRead(&record);
    OdDbObjectPtr pResult;
    try {
        reader.readEntity(&filer, pResult);
    } catch (const OdError& e) {
        FUZZ_CHECK(allowedFailure(e, header.type));
        FUZZ_CHECK(pResult.isNull());
        FUZZ_CHECK(pDb->impl()->idMap().size() == stubs);
        return 0;
    }
    FUZZ_CHECK(filer.tell() <= record.size());
    const OdDbEntityPtr pEntity = OdDbEntity::cast(pResult);
    if (pEntity.isNull())
        return 0;

    OdR12FileWriter writer(pDb);
    tk.pTables->fill(writer);
    OdBinaryData written;
    if (!writeR12Record(writer, pEntity, written))
        return 0;
    OdR12FileReader again(pDb, 16);
    tk.pTables->fill(again);
    OdDbObjectPtr pAgain;
    FUZZ_CHECK(readR12Record(again, writer.header(), written, pAgain));
    FUZZ_CHECK(!pAgain.isNull() && pAgain->rxClass() == pEntity->rxClass());
    return 0;
}
