#pragma once
// OdDbAuditInfo: what an audit of a database collects. Checks that find a fault
// report it through printError (by the object examined, or by the name of an
// item that is not an object) and count it, and its repair, here. The fixing
// mode tells the checks whether the audit repairs what it finds; counting never
// changes it. The totals are plain additions made by the one thread that runs
// the audit. The host derives from it to show the reports.

#include "runtime/OdString.h"

class OdRxObject;

class OdDbAuditInfo {
public:
    virtual ~OdDbAuditInfo() = default;

    int numErrors() const { return m_nErrors; }
    int numFixes() const { return m_nFixes; }
    // Add count (which may be 0 or negative) to the totals.
    void errorsFound(int count) { m_nErrors += count; }
    void errorsFixed(int count) { m_nFixes += count; }
    // Whether the audit repairs what it finds or only reports it (the default).
    bool fixErrors() const { return m_fixErrors; }
    void setFixErrors(bool fix) { m_fixErrors = fix; }
    // The fixing mode, as the checks ask it before counting a conditional repair.
    bool fixesErrors() const { return m_fixErrors; }

    // One fault of a named item: its name, the bad value, what a valid value is,
    // and the value put in its place. The base reports nowhere.
    virtual void printError(const OdString& name, const OdString& value, const OdString& validation,
                            const OdString& defaultValue);
    // One fault of an object: reported through the named form under the name of
    // its class ("object" for null or a class without a description).
    void printError(const OdRxObject* pObject, const OdString& value, const OdString& validation,
                            const OdString& defaultValue);

private:
    int m_nErrors = 0;
    int m_nFixes = 0;
    bool m_fixErrors = false;
};
