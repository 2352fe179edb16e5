#pragma once
// The four dispatch tables of the R12 record routines, laid out statically and
// read-only: the entity readers by R12 type, the entity writers by class name
// (ascending by character codes), and the table-record readers and writers by
// R12TableKind. A null routine means the type, class or kind has none here.
//
// Class names are the file's ("AcDb" and the rest of the class name); a class of
// this toolkit is found under its own name with the "OdDb" prefix turned into it.

#include "db/filers/OdR12RecordLists.h"
#include "runtime/OdString.h"

class OdDbDwgFiler;
class OdDbEntity;
class OdDbObject;
class OdDbSymbolTableRecord;
class OdR12FileReader;
class OdR12FileWriter;
template <class T> class OdSmartPtr;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

typedef void (OdR12FileReader::*R12EntityReader)(OdDbDwgFiler* pFiler, OdDbObjectPtr& pResult);
typedef void (OdR12FileWriter::*R12EntityWriter)(OdDbDwgFiler* pFiler, OdDbEntity* pEntity);
typedef void (OdR12FileReader::*R12RecordReader)(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);
typedef bool (OdR12FileWriter::*R12RecordWriter)(OdDbDwgFiler* pFiler, OdDbSymbolTableRecord* pRecord);

struct R12EntityReaderEntry {
    const OdChar* className;
    int lowestVersion;
    R12EntityReader reader;
};

struct R12EntityWriterEntry {
    const OdChar* className;
    OdUInt8 type;
    R12EntityWriter writer;
};

constexpr int kR12EntityReaderCount = 24;
constexpr int kR12EntityWriterCount = 36;

// Entry i is R12 type i + 1.
extern const R12EntityReaderEntry r12EntityReaders[kR12EntityReaderCount];
extern const R12EntityWriterEntry r12EntityWriters[kR12EntityWriterCount];
extern const R12RecordReader r12RecordReaders[kR12TableKindCount];
extern const R12RecordWriter r12RecordWriters[kR12TableKindCount];

// The reader entry of an R12 type; null for a type outside 1 to 24.
const R12EntityReaderEntry* findR12EntityReader(int type);
// The writer entry of a file class name; null when the table has none.
const R12EntityWriterEntry* findR12EntityWriter(const OdString& className);
// The file's class name of a toolkit class name ("OdDbLine" gives "AcDbLine");
// other names are given back as they are.
OdString r12FileClassName(const OdString& className);
// The toolkit's class name of a file class name (the reverse).
OdString r12ToolkitClassName(const OdString& fileClassName);
