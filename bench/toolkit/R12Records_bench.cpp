// Times R12 entity records: a mix of lines, circles, arcs, 3D faces, texts, inserts with two
// attributes and their sequence ends, 2D polylines of 50 vertices, polyface meshes of four
// vertices and two faces, and rotated dimensions (half of the entities with extended data of two
// applications) written through the byte filer from a database, and read back into a fresh
// database, at 10,000 and 100,000 records. Each record is written and read as the walk of a
// file would: the common data, the entity's own fields and the header handed over.

#include "DbBenchScope.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdResBuf.h"
#include "db/filers/testing/R12RecordFixtures.h"
#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDb2dPolyline.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbDimensionKinds.h"
#include "db/objects/OdDbFace.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbObjectClasses.h"
#include "db/objects/OdDbPolylineKinds.h"
#include "db/objects/OdDbText.h"
#include "db/objects/OdDbVertex.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Measures writing and reading of entity records separately, over one mixed list of entities. Both
// benchmarks build a source drawing and its entities first. The write benchmark then times turning
// the whole list into headers and bytes; the read benchmark does that once, untimed, and times
// parsing the results into a new drawing per iteration. A drawing is created with the host held
// here, so this object is declared before the drawings and outlives them.
struct Toolkit {
    DbBenchScope scope;
    OdStaticRxObject<QuietBenchHost> host;
};

// The tables are built from the database, so pDb has to stay declared before pTables: members are
// initialised in declaration order and destroyed in reverse.
struct Drawing {
    OdDbDatabasePtr pDb;
    std::unique_ptr<R12TestTables> pTables;
    explicit Drawing(OdDbHostAppServices* pHost)
        : pDb(OdDbDatabase::createObject(pHost)), pTables(std::make_unique<R12TestTables>(pDb))
    {
        pDb->setUndoRecording(false);  // as while a file loads
    }
};

// Builds one chain for both applications: APP1 with the number 7 and a note, then APP2 with a
// real. Each 1001 item opens the data of the application it names.
void addXData(OdDbEntity* pEntity)
{
    OdResBufPtr pChain = OdResBuf::newRb(1001, u"APP1");
    OdResBufPtr pNumber = OdResBuf::newRb(1070);
    pNumber->setInt16(7);
    // The chaining relies on setNext returning the buffer just linked, so the second call extends
    // the tail. That is why pNumber->next() below is the note, where APP2 is attached.
    pChain->setNext(pNumber)->setNext(OdResBuf::newRb(1000, u"note"));
    OdResBufPtr pLast = pNumber->next();
    pLast->setNext(OdResBuf::newRb(1001, u"APP2"))->setNext(OdResBuf::newRb(1040));
    pEntity->setXData(pChain);
}

// The entities of the mix, in record order, resident in the drawing's model space. An insert
// counts as four records: itself, two attributes and its sequence end; a 2D polyline 52 and a
// polyface mesh 8, with their vertices and sequence end.
std::vector<OdDbEntityPtr> makeEntities(Drawing& drawing, int records)
{
    OdDbDatabase* pDb = drawing.pDb;
    const OdDbObjectId modelSpace = drawing.pTables->modelSpace;
    std::vector<OdDbEntityPtr> entities;
    int i = 0;
    // The count is tested between groups, never inside one, so a polyline or mesh is not cut short
    // and the list can run over. One cycle of nine cases gives 70 records; asking for 10,000 ends
    // inside cycle 143 with a polyline and yields 10,001.
    while (int(entities.size()) < records) {
        std::vector<OdDbEntityPtr> made;
        const double x = i * 0.5;
        switch (i % 9) {
        case 0: {
            OdDbLinePtr p = OdDbLine::createObject();
            p->setStartPoint(OdGePoint3d(x, 1, 0));
            // Lines come at i = 0, 9, 18, 27, 36, so one in four lies flat and the others rise to
            // z 3.
            p->setEndPoint(OdGePoint3d(x + 1, 2, i % 4 == 0 ? 0 : 3));
            made.push_back(p);
            break;
        }
        case 1: {
            OdDbCirclePtr p = OdDbCircle::createObject();
            p->setCenter(OdGePoint3d(x, 2, 0));
            p->setRadius(1.5);
            made.push_back(p);
            break;
        }
        case 2: {
            OdDbArcPtr p = OdDbArc::createObject();
            p->setCenter(OdGePoint3d(x, 3, 0));
            p->setRadius(2);
            p->setStartAngle(0.5);
            p->setEndAngle(2.0);
            made.push_back(p);
            break;
        }
        case 3: {
            OdDbFacePtr p = OdDbFace::createObject();
            for (OdUInt16 c = 0; c < 4; ++c)
                p->setVertexAt(c, OdGePoint3d(x + c, c, c));
            made.push_back(p);
            break;
        }
        case 4: {
            OdDbTextPtr p = OdDbText::createObject();
            p->setPosition(OdGePoint3d(x, 4, 0));
            p->setHeight(2.5);
            p->setTextString(u"Door 12");
            p->setTextStyle(drawing.pTables->styles[1]);
            made.push_back(p);
            break;
        }
        case 6: {
            OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
            p->setDefaultStartWidth(0.1);
            made.push_back(p);
            for (int v = 0; v < 50; ++v) {
                OdDb2dVertexPtr pVertex = OdDb2dVertex::createObject();
                pVertex->setPosition(OdGePoint3d(x + v, v % 7, 0));
                // Vertices 0, 3, 6 up to 48 get a bulge, 17 of the 50, so both arc and straight
                // segments occur.
                pVertex->setBulge(v % 3 == 0 ? 0.5 : 0.0);
                made.push_back(pVertex);
            }
            made.push_back(OdDbSequenceEnd::createObject());
            break;
        }
        case 7: {
            OdDbPolyFaceMeshPtr p = OdDbPolyFaceMesh::createObject();
            // The counts are set by hand because the vertices and faces are made as separate list
            // entries, not appended to the mesh. They must match the two loops below.
            p->meshImpl()->m_numVertices = 4;
            p->meshImpl()->m_numFaces = 2;
            made.push_back(p);
            for (int v = 0; v < 4; ++v) {
                OdDbPolyFaceMeshVertexPtr pVertex = OdDbPolyFaceMeshVertex::createObject();
                pVertex->setPosition(OdGePoint3d(x + v % 2, v / 2, v));
                made.push_back(pVertex);
            }
            // Face corners hold vertex numbers counted from 1: the two triangles are 1, 2, 3 and
            // 2, 3, 4, which uses the four vertices above.
            for (OdInt16 first : {OdInt16(1), OdInt16(2)}) {
                OdDbFaceRecordPtr pFace = OdDbFaceRecord::createObject();
                for (OdUInt16 c = 0; c < 3; ++c)
                    pFace->setVertexAt(c, OdInt16(first + c));
                made.push_back(pFace);
            }
            made.push_back(OdDbSequenceEnd::createObject());
            break;
        }
        case 8: {
            OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
            OdDbDimensionCommonData& common = p->dimensionImpl()->m_common;
            common.m_definitionPoint = OdGePoint3d(x + 4, 6, 0);
            common.m_textPosition = OdGePoint3d(x + 2, 7, 0);
            common.m_blockId = drawing.pTables->blocks[0];
            p->linearImpl()->m_xLine1Point = OdGePoint3d(x, 5, 0);
            p->linearImpl()->m_xLine2Point = OdGePoint3d(x + 4, 5, 0);
            made.push_back(p);
            break;
        }
        // Reached when i % 9 is 5: i = 5, 14, 23 and so on.
        default: {
            OdDbBlockReferencePtr p = OdDbBlockReference::createObject();
            // The insert enters the database here, before its attributes are appended, and not in
            // the common loop below.
            pDb->addNewObject(p, modelSpace);
            p->setBlockTableRecord(drawing.pTables->blocks[0]);
            p->setPosition(OdGePoint3d(x, 5, 0));
            p->setRotation(0.25);
            made.push_back(p);
            for (const OdChar* value : {u"W1", u"900"}) {
                OdDbAttributePtr pAttribute = OdDbAttribute::createObject();
                pAttribute->setTextString(value);
                pAttribute->setTag(u"TAG");
                pAttribute->setTextStyle(drawing.pTables->styles[0]);
                p->appendAttribute(pAttribute);
                made.push_back(pAttribute);
            }
            made.push_back(OdDbSequenceEnd::createObject());
            break;
        }
        }
        for (const OdDbEntityPtr& pEntity : made) {
            // Skips what already has an id, such as the insert added above, so that nothing is
            // added twice.
            if (pEntity->objectId().isNull())
                pDb->addNewObject(pEntity, modelSpace);
            // Counts records, not groups, so vertices and sequence ends take part. As a full cycle
            // has an even 70 records, each position keeps its parity: lines (position 0) carry
            // extended data in every cycle, circles (position 1) in none.
            if (entities.size() % 2 == 0)
                addXData(pEntity);
            entities.push_back(pEntity);
        }
        ++i;
    }
    return entities;
}

// The header travels beside the bytes because the reader takes it as a separate argument.
struct WrittenRecord {
    OdR12EntityHeader header;
    OdBinaryData bytes;
};

// Writes the list with a single writer, filled from the drawing's tables before the first record.
// Entry i of the output belongs to entity i.
void writeAll(Drawing& drawing, const std::vector<OdDbEntityPtr>& entities, std::vector<WrittenRecord>& out)
{
    OdR12FileWriter writer(drawing.pDb);
    drawing.pTables->fill(writer);
    // On later passes the size already fits, so the entries of the pass before are kept and
    // written again.
    out.resize(entities.size());
    for (size_t i = 0; i < entities.size(); ++i) {
        writeR12Record(writer, entities[i], out[i].bytes);
        // Copied straight after its record, since the same writer goes on to the next entity.
        out[i].header = writer.header();
    }
}

void writeRecords(benchmark::State& state)
{
    Toolkit tk;
    Drawing source(&tk.host);
    // Built once outside the loop; the timing covers a new writer, its table fill and the records.
    const std::vector<OdDbEntityPtr> entities = makeEntities(source, int(state.range(0)));
    std::vector<WrittenRecord> records;
    for (auto _ : state) {
        writeAll(source, entities, records);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void readRecords(benchmark::State& state)
{
    Toolkit tk;
    Drawing source(&tk.host);
    std::vector<WrittenRecord> records;
    writeAll(source, makeEntities(source, int(state.range(0))), records);
    for (auto _ : state) {
        // Creating the target database and filling the reader are kept out of the timing.
        state.PauseTiming();
        auto pTarget = std::make_unique<Drawing>(&tk.host);
        OdR12FileReader reader(pTarget->pDb, 16);
        pTarget->pTables->fill(reader);
        state.ResumeTiming();
        for (const WrittenRecord& record : records) {
            OdDbObjectPtr pResult;
            readR12Record(reader, record.header, record.bytes, pResult);
            // Adding the object to the database is timed along with parsing it.
            pTarget->pDb->addNewObject(pResult, pTarget->pTables->modelSpace);
        }
        // Destroying a database full of entities would otherwise count as reading time.
        state.PauseTiming();
        pTarget.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The sizes are a factor of ten apart, so a time that grows by much more than ten shows a cost per
// record that rises with the drawing.
BENCHMARK(writeRecords)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readRecords)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
