#pragma once
// A test fixture for R12 entity records: the object classes registered, the
// tables of R12RecordFixtures.h, a reader of a chosen version and a writer with
// the same lists, and helpers that read a record made in the test.

#include "db/core/OdDbAuditInfo.h"
#include "db/filers/testing/R12RecordFixtures.h"
#include "db/objects/testing/EntityTestFixtures.h"

#include "db/core/OdDbFilerErrors.h"

#include <functional>
#include <initializer_list>

// A byte array of the values.
inline OdBinaryData r12Bytes(std::initializer_list<int> values)
{
    OdBinaryData data;
    for (int v : values)
        data.append(OdUInt8(v));
    return data;
}

// Counts what is reported to it.
class R12CountingAudit : public OdDbAuditInfo {
public:
    void printError(const OdString&, const OdString&, const OdString&, const OdString&) override { ++m_nPrinted; }
    int m_nPrinted = 0;
};

// A controller that notes nothing and hands out an audit.
class R12TestController : public OdDbFilerController {
public:
    bool reportReference(const OdDbObjectId&, OdDb::ReferenceType) override { return true; }
    OdDbAuditInfo* auditInfo() const override { return m_pAudit; }
    OdDbAuditInfo* m_pAudit = nullptr;
};

// What a test read: converts to the smart pointer of any class (a checked cast).
struct R12Read {
    OdDbObjectPtr p;
    template <class T>
    operator OdSmartPtr<T>() const
    {
        return OdSmartPtr<T>(p.get());
    }
    bool isNull() const { return p.isNull(); }
};

class R12Test : public EntityTest {
public:
    R12Test() : tables(pDb), reader(pDb, 16), writer(pDb)
    {
        tables.fill(reader);
        tables.fill(writer);
    }

    // Bytes written by the function through a byte filer.
    static OdBinaryData bytesOf(const std::function<void(OdDbDwgFiler&)>& write)
    {
        OdBinaryData data;
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.openWrite(&data);
        write(filer);
        filer.close();
        return data;
    }

protected:
    // Reads a record of the type with the header's other fields as set; the
    // record must be read to its last byte.
    R12Read read(OdUInt8 type, OdUInt16 options, OdUInt8 flags, const OdBinaryData& record,
                       OdDbFilerController* pController = nullptr)
    {
        OdR12EntityHeader& header = reader.header();
        header.type = type;
        header.options = options;
        header.flags = flags;
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.setController(pController);
        filer.openRead(&record);
        OdDbObjectPtr pResult;
        reader.readEntity(&filer, pResult);
        EXPECT_EQ(filer.bytesLeft(), 0);
        return R12Read{pResult};
    }

    // The entity's record written and read back by a reader of version 16.
    OdDbObjectPtr roundTrip(OdDbEntity* pEntity)
    {
        OdBinaryData record;
        EXPECT_TRUE(writeR12Record(writer, pEntity, record));
        OdDbObjectPtr pResult;
        EXPECT_TRUE(readR12Record(reader, writer.header(), record, pResult));
        return pResult;
    }

    R12TestTables tables;
    OdR12FileReader reader;
    OdR12FileWriter writer;
};
