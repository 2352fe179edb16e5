#pragma once
// OdDbAuditInfo: what an audit of a database collects. Checks that find a fault
// count it (and its repair) here and report it through printError; the host
// derives from it to show the reports.

#include "runtime/OdString.h"

class OdDbAuditInfo {
public:
    virtual ~OdDbAuditInfo() = default;

    int numErrors() const { return m_nErrors; }
    int numFixes() const { return m_nFixes; }
    void errorsFound(int count) { m_nErrors += count; }
    void errorsFixed(int count) { m_nFixes += count; }
    // Whether the audit repairs what it finds (the default) or only reports it.
    bool fixErrors() const { return m_bFixErrors; }
    void setFixErrors(bool bFix) { m_bFixErrors = bFix; }

    // One fault: the object's description, the bad value, what a valid value
    // is, and the value put in its place. The base reports nowhere.
    virtual void printError(const OdString& name, const OdString& value, const OdString& validation,
                            const OdString& defaultValue);

private:
    int m_nErrors = 0;
    int m_nFixes = 0;
    bool m_bFixErrors = true;
};
