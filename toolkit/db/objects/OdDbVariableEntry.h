#pragma once
// OdDbVariableEntry: an entry of the variable dictionary "AcDbVariableDictionary"
// (for instance "CANNOSCALE"), holding the variable's value as text.

#include "db/core/OdDbObject.h"

class OdDbVariableEntry : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbVariableEntry)

    // A new entry; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbVariableEntry> createObject();

    // Read guard.
    OdString value() const;
    // Write guard.
    void setValue(const OdString& value);

    static void rxInit();
    static void rxUninit();

private:
    OdString m_value;
};
typedef OdSmartPtr<OdDbVariableEntry> OdDbVariableEntryPtr;
