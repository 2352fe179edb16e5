/*
 * Turns an R12 type number, a class name or a table kind into the member function that reads or
 * writes such a record. Readers are reached by position in their table and writers by binary
 * search, so the order of the entries is part of the data: an entry moved or inserted in the wrong
 * place makes a lookup return the wrong routine or miss a class. A toolkit class name goes through
 * r12FileClassName before the writer search, because the table holds the file's names. Both
 * lookups hand back a pointer into a static table, which the caller must not free.
 */
#include "db/filers/OdR12Dispatch.h"

#include "db/filers/OdR12FileReader.h"
#include "db/filers/OdR12FileWriter.h"

#include <algorithm>

// An entry's place is its type number less one, so type 18 keeps an empty row to hold 19 to 24 in
// position. That row has a null reader and makes readEntity return false, while the readNothing
// rows for types 5, 6 and 10 make it return true with a null object. Type 14 stands under the
// multiple insert's name, but its reader also produces plain block references, depending on the
// record's options.
const R12EntityReaderEntry r12EntityReaders[kR12EntityReaderCount] = {
    {u"AcDbLine", 0, &OdR12FileReader::readLine},
    {u"AcDbPoint", 0, &OdR12FileReader::readPoint},
    {u"AcDbCircle", 0, &OdR12FileReader::readCircle},
    {u"AcDbShape", 0, &OdR12FileReader::readShape},
    {u"AcDbEllipse", 0, &OdR12FileReader::readNothing},
    {u"AcDbSpline", 0, &OdR12FileReader::readNothing},
    {u"AcDbText", 0, &OdR12FileReader::readText},
    {u"AcDbArc", 0, &OdR12FileReader::readArc},
    {u"AcDbTrace", 0, &OdR12FileReader::readTraceOrSolid},
    {u"AcDbRegion", 0, &OdR12FileReader::readNothing},
    {u"AcDbSolid", 0, &OdR12FileReader::readTraceOrSolid},
    {u"AcDbBlockBegin", 0, &OdR12FileReader::readBlockBegin},
    {u"AcDbBlockEnd", 0, &OdR12FileReader::readBlockEnd},
    {u"AcDbMInsertBlock", 0, &OdR12FileReader::readInsert},
    {u"AcDbAttributeDefinition", 0, &OdR12FileReader::readAttributeDefinition},
    {u"AcDbAttribute", 0, &OdR12FileReader::readAttribute},
    {u"AcDbSequenceEnd", 0, &OdR12FileReader::readSequenceEnd},
    {u"", 0, nullptr},
    {u"AcDbPolyline", 0, &OdR12FileReader::readPolyline},
    {u"AcDbVertex", 0, &OdR12FileReader::readVertex},
    {u"AcDbLine", 10, &OdR12FileReader::read3dLine},
    {u"AcDbFace", 10, &OdR12FileReader::readFace},
    {u"AcDbDimension", 10, &OdR12FileReader::readDimension},
    {u"AcDbViewport", 16, &OdR12FileReader::readViewport},
};

// Character codes put digits before capitals and capitals before small letters, so
// AcDb2LineAngularDimension precedes AcDb2dPolyline; a new row must keep that order or the binary
// search can miss it. Several classes share one type number, for example 19 for four polylines and
// meshes, so a type can't be turned back into a class here.
const R12EntityWriterEntry r12EntityWriters[kR12EntityWriterCount] = {
    {u"AcDb2LineAngularDimension", 23, &OdR12FileWriter::writeAngularDimension},
    {u"AcDb2dPolyline", 19, &OdR12FileWriter::write2dPolyline},
    {u"AcDb2dVertex", 20, &OdR12FileWriter::write2dVertex},
    {u"AcDb3PointAngularDimension", 23, &OdR12FileWriter::writeAngularDimension},
    {u"AcDb3dPolyline", 19, &OdR12FileWriter::write3dPolyline},
    {u"AcDb3dPolylineVertex", 20, &OdR12FileWriter::writeMeshOrPolylineVertex},
    {u"AcDbAlignedDimension", 23, &OdR12FileWriter::writeLinearDimension},
    {u"AcDbArc", 8, &OdR12FileWriter::writeArc},
    {u"AcDbAttribute", 16, &OdR12FileWriter::writeAttribute},
    {u"AcDbAttributeDefinition", 15, &OdR12FileWriter::writeAttributeDefinition},
    {u"AcDbBlockBegin", 12, &OdR12FileWriter::writeBlockBegin},
    {u"AcDbBlockEnd", 13, &OdR12FileWriter::writeNothing},
    {u"AcDbBlockReference", 14, &OdR12FileWriter::writeBlockReference},
    {u"AcDbCircle", 3, &OdR12FileWriter::writeCircle},
    {u"AcDbDiametricDimension", 23, &OdR12FileWriter::writeRadialDimension},
    {u"AcDbEllipse", 5, nullptr},
    {u"AcDbFace", 22, &OdR12FileWriter::writeFace},
    {u"AcDbFaceRecord", 20, &OdR12FileWriter::writeFaceRecord},
    {u"AcDbLine", 1, &OdR12FileWriter::writeLine},
    {u"AcDbMInsertBlock", 14, &OdR12FileWriter::writeMInsertBlock},
    {u"AcDbOrdinateDimension", 23, &OdR12FileWriter::writeOrdinateDimension},
    {u"AcDbPoint", 2, &OdR12FileWriter::writePoint},
    {u"AcDbPolyFaceMesh", 19, &OdR12FileWriter::writePolyFaceMesh},
    {u"AcDbPolyFaceMeshVertex", 20, &OdR12FileWriter::writeMeshOrPolylineVertex},
    {u"AcDbPolygonMesh", 19, &OdR12FileWriter::writePolygonMesh},
    {u"AcDbPolygonMeshVertex", 20, &OdR12FileWriter::writeMeshOrPolylineVertex},
    {u"AcDbRadialDimension", 23, &OdR12FileWriter::writeRadialDimension},
    {u"AcDbRegion", 10, nullptr},
    {u"AcDbRotatedDimension", 23, &OdR12FileWriter::writeLinearDimension},
    {u"AcDbSequenceEnd", 17, &OdR12FileWriter::writeSequenceEnd},
    {u"AcDbShape", 4, &OdR12FileWriter::writeShape},
    {u"AcDbSolid", 11, &OdR12FileWriter::writeTraceOrSolid},
    {u"AcDbSpline", 6, nullptr},
    {u"AcDbText", 7, &OdR12FileWriter::writeText},
    {u"AcDbTrace", 9, &OdR12FileWriter::writeTraceOrSolid},
    {u"AcDbViewport", 24, &OdR12FileWriter::writeViewport},
};

// The table kind is the index, so a routine must move together with its kind's value.
const R12RecordReader r12RecordReaders[kR12TableKindCount] = {
    &OdR12FileReader::readRecordCommon,   &OdR12FileReader::readBlockRecord,
    &OdR12FileReader::readLinetypeRecord, &OdR12FileReader::readLayerRecord,
    &OdR12FileReader::readTextStyleRecord, &OdR12FileReader::readViewRecord,
    &OdR12FileReader::readUcsRecord,      &OdR12FileReader::readViewportRecord,
    &OdR12FileReader::readRegAppRecord,   &OdR12FileReader::readDimStyleRecord,
    &OdR12FileReader::readVxRecord,
};
// Same order of kinds as the readers above. These routines return a bool, which the readers do
// not.
const R12RecordWriter r12RecordWriters[kR12TableKindCount] = {
    &OdR12FileWriter::writeRecordCommon,   &OdR12FileWriter::writeBlockRecord,
    &OdR12FileWriter::writeLinetypeRecord, &OdR12FileWriter::writeLayerRecord,
    &OdR12FileWriter::writeTextStyleRecord, &OdR12FileWriter::writeViewRecord,
    &OdR12FileWriter::writeUcsRecord,      &OdR12FileWriter::writeViewportRecord,
    &OdR12FileWriter::writeRegAppRecord,   &OdR12FileWriter::writeDimStyleRecord,
    &OdR12FileWriter::writeVxRecord,
};

namespace {

const OdChar kToolkitPrefix[] = u"OdDb";
const OdChar kFilePrefix[] = u"AcDb";

// Both prefixes have four characters, the length written out in the checks and in mid(4); a prefix
// of another length would need those changed too. "OdDbLine" becomes "AcDb" plus "Line", and a
// name of three characters comes back unchanged.
OdString swapPrefix(const OdString& name, const OdChar* from, const OdChar* to)
{
    if (name.getLength() < 4 || name.left(4) != OdString(from))
        return name;
    return OdString(to) + name.mid(4);
}

bool lessByCodes(const OdChar* a, const OdChar* b)
{
    // Testing a for its end is enough: if b ends first, the characters differ and the loop stops.
    // A name that is the beginning of another sorts first, as AcDbFace does before AcDbFaceRecord,
    // since 0 is less than 'R'.
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a < *b;
}

}  // namespace

const R12EntityReaderEntry* findR12EntityReader(int type)
{
    // Type 1 gives index 0 and type 24 gives index 23, while 0 and 25 give null. Type 18 gives an
    // entry whose reader is null, so callers have to test both.
    if (type < 1 || type > kR12EntityReaderCount)
        return nullptr;
    return &r12EntityReaders[type - 1];
}

const R12EntityWriterEntry* findR12EntityWriter(const OdString& className)
{
    const OdChar* name = className.c_str();
    const R12EntityWriterEntry* end = r12EntityWriters + kR12EntityWriterCount;
    const R12EntityWriterEntry* pFound = std::lower_bound(
        r12EntityWriters, end, name,
        [](const R12EntityWriterEntry& entry, const OdChar* key) { return lessByCodes(entry.className, key); });
    // The search stops at the first entry not less than the name, which need not be equal to it.
    // "AcDbFac" stops at AcDbFace and is turned down here because it sorts before that entry. A
    // found entry may still have a null writer, as AcDbEllipse has.
    if (pFound == end || lessByCodes(name, pFound->className))
        return nullptr;
    return pFound;
}

OdString r12FileClassName(const OdString& className)
{
    return swapPrefix(className, kToolkitPrefix, kFilePrefix);
}

OdString r12ToolkitClassName(const OdString& fileClassName)
{
    return swapPrefix(fileClassName, kFilePrefix, kToolkitPrefix);
}
