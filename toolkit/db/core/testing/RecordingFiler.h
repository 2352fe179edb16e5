#pragma once
// Test support for extended-data filing: a byte filer whose type a test chooses, which
// keeps the result buffers written to it (and gives them back when read), the references
// reported to it, and an audit record that keeps what it is told.

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdResBuf.h"
#include "db/filers/OdDwgByteFiler.h"

#include <utility>
#include <vector>

class RecordingFiler : public OdDwgByteFiler {
public:
    explicit RecordingFiler(OdDb::FilerType type) : m_type(type) {}

    OdDb::FilerType filerType() const override { return m_type; }
    OdResBufPtr readResBuf() override
    {
        if (m_nextRead >= m_resBufs.size())
            throw OdError(eEndOfFile);
        return m_resBufs[m_nextRead++];
    }
    void writeResBuf(const OdResBuf* pRb) override { m_resBufs.push_back(OdResBufPtr(pRb)); }
    bool reportReference(const OdDbObjectId& id, OdDb::ReferenceType refType) override
    {
        m_references.emplace_back(id, refType);
        return true;
    }

    OdDb::FilerType m_type;
    std::vector<OdResBufPtr> m_resBufs;
    std::size_t m_nextRead = 0;
    std::vector<std::pair<OdDbObjectId, OdDb::ReferenceType>> m_references;
};

class RecordingAuditInfo : public OdDbAuditInfo {
public:
    struct Entry {
        OdString name, value, validation, defaultValue;
    };
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
        m_entries.push_back({name, value, validation, defaultValue});
    }
    std::vector<Entry> m_entries;
};
