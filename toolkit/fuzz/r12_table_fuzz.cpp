// R12 symbol-table records over arbitrary bytes, read in a small database whose tables hold a few
// records of each kind. The input gives the table kind, the file version and whether the filer has
// audit information, then the record bytes.
//   - The common part and the kind's own part are read into a fresh record of the kind's class
//     through the byte filer: they succeed or fail only with 83 (a read past the record), or 5
//     for a dimension style's colour outside the colour indices.
//   - A dash count never gives more than 12 dashes; bad layer colours and viewport corners come
//     out repaired.
//   - A record that reads is written back by the kind's writer without failing (every record it
//     names is in the writer's lists), and what was written reads again.
#include "FuzzDatabase.h"
#include "FuzzInput.h"

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbFilerErrors.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/filers/testing/R12RecordFixtures.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbObjectClasses.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <cstring>
#include <memory>

namespace {

struct Toolkit : FuzzDatabase {
    Toolkit()
    {
        pTables = std::make_unique<R12TestTables>(pDb);
    }
    std::unique_ptr<R12TestTables> pTables;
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

OdDbSymbolTableRecordPtr newRecord(R12TableKind kind)
{
    switch (kind) {
    case kBlockTable:
        return OdDbBlockTableRecord::createObject().get();
    case kLinetypeTable:
        return OdDbLinetypeTableRecord::createObject().get();
    case kLayerTable:
        return OdDbLayerTableRecord::createObject().get();
    case kTextStyleTable:
        return OdDbTextStyleTableRecord::createObject().get();
    case kViewTable:
        return OdDbViewTableRecord::createObject().get();
    case kUcsTable:
        return OdDbUCSTableRecord::createObject().get();
    case kViewportTable:
        return OdDbViewportTableRecord::createObject().get();
    case kRegAppTable:
        return OdDbRegAppTableRecord::createObject().get();
    case kDimStyleTable:
        return OdDbDimStyleTableRecord::createObject().get();
    default:
        return OdDbVXTableRecord::createObject().get();
    }
}

void checkRepairs(R12TableKind kind, OdDbSymbolTableRecord* pRecord)
{
    if (kind == kLinetypeTable)
        FUZZ_CHECK(OdDbLinetypeTableRecord::cast(pRecord)->pattern().dashes.size() <= 12);
    if (kind == kLayerTable) {
        const int color = OdDbLayerTableRecord::cast(pRecord)->layerImpl()->m_color.colorIndex();
        FUZZ_CHECK(color >= 1 && color <= 255);
    }
    if (kind == kViewportTable) {
        const OdDbViewportTableRecordImpl* pImpl = OdDbViewportTableRecord::cast(pRecord)->viewportRecordImpl();
        FUZZ_CHECK(pImpl->m_lowerLeft.x >= 0.0 && pImpl->m_upperRight.x <= 1.0);
        FUZZ_CHECK(pImpl->m_lowerLeft.x < pImpl->m_upperRight.x && pImpl->m_lowerLeft.y < pImpl->m_upperRight.y);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Toolkit& tk = toolkit();
    OdDbDatabase* pDb = tk.pDb;
    FuzzInput in(data, size);
    const R12TableKind kind = R12TableKind(1 + in.takeBelow(10));
    OdR12FileReader reader(pDb, 8 + int(in.take<uint8_t>() % 10));
    tk.pTables->fill(reader);
    reader.setVxBaseAddress(in.take<int32_t>());
    OdDbAuditInfo audit;
    const bool audited = in.takeBool();
    const OdBinaryData record = dataOf(in.takeBytes(in.remaining()));

    const OdDbSymbolTableRecordPtr pRecord = newRecord(kind);
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.setDatabase(pDb);
    filer.setAuditInfo(audited ? &audit : nullptr);
    filer.openRead(&record);
    try {
        reader.readRecord(&filer, kind, pRecord);
    } catch (const OdError& e) {
        FUZZ_CHECK(e.code() == eDwgObjectImproperlyRead || (kind == kDimStyleTable && e.code() == eInvalidInput));
        return 0;
    }
    FUZZ_CHECK(filer.tell() <= record.size());
    checkRepairs(kind, pRecord);

    OdR12FileWriter writer(pDb);
    tk.pTables->fill(writer);
    OdBinaryData written;
    OdStaticRxObject<OdDwgByteFiler> out;
    out.setDatabase(pDb);
    out.openWrite(&written);
    FUZZ_CHECK(writer.writeRecord(&out, kind, pRecord));
    out.close();

    OdR12FileReader again(pDb, 16);
    tk.pTables->fill(again);
    const OdDbSymbolTableRecordPtr pAgain = newRecord(kind);
    OdStaticRxObject<OdDwgByteFiler> back;
    back.setDatabase(pDb);
    back.openRead(&written);
    again.readRecord(&back, kind, pAgain);
    FUZZ_CHECK(back.bytesLeft() == 0);
    return 0;
}
