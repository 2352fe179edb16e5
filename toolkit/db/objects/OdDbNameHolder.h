#pragma once
// OdDbNameHolder: a name that an object keeps, with the flag that says it was
// changed, and the listener that hears of the names given up and taken. Names
// compare as UTF-16 code units.

#include "runtime/OdString.h"

// Told when a holder gives up a name and when it takes one; empty names are
// never told.
class OdDbNameListener {
public:
    virtual ~OdDbNameListener() = default;
    virtual void nameRemoved(const OdString& name) = 0;
    virtual void nameAdded(const OdString& name) = 0;
};

class OdDbNameHolder {
public:
    const OdString& name() const { return m_name; }
    bool isChanged() const { return m_bChanged; }
    void setChanged(bool bChanged) { m_bChanged = bChanged; }

    // Stores the name; nothing at all when both the new and the old name are
    // empty. With bNotify and a listener, the listener hears the old name go and
    // the new one come. The changed flag is set, except when bNotify is given
    // without a listener: a rename that no one can hear is not a change to report.
    void setNameWithNotify(const OdString& name, bool bNotify, OdDbNameListener* pListener);

private:
    OdString m_name;
    bool m_bChanged = false;
};
