#pragma once
// OdDbSectionManager: the database's record of its sections, kept in the named
// objects dictionary under "ACAD_SECTION_MANAGER". It names the current section
// (the one designated for live sectioning), null when there is none.
// The getter begins with the read guard, the setter with the write guard.

#include "db/core/OdDbObject.h"

class OdDbSectionManagerImpl : public OdDbObjectImpl {
public:
    OdDbObjectId m_currentSectionId;
};

class OdDbSectionManager : public OdDbObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbSectionManager)

    // A new section manager; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbSectionManager> createObject();

    OdDbObjectId currentSectionId() const;
    void setCurrentSectionId(const OdDbObjectId& sectionId);

    static void rxInit();
    static void rxUninit();

protected:
    OdDbSectionManager();

private:
    OdDbSectionManagerImpl* managerImpl() const { return static_cast<OdDbSectionManagerImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbSectionManager> OdDbSectionManagerPtr;
