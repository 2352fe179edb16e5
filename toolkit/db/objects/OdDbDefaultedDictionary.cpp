/*
 * Adds a fallback id to the ordinary dictionary and provides a bare object class to fill an entry.
 * The default lives in a derived implementation object handed to the base constructor, so the base
 * class's storage, sorting and undo work unchanged. The function at the end joins the two classes
 * by building the plot-style-name dictionary with a placeholder as its default.
 */
#include "db/objects/OdDbDefaultedDictionary.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"

OD_RX_DEFINE_CLASS(OdDbDefaultedDictionary, OdDbDictionary)
OD_RX_DEFINE_CLASS(OdDbPlaceHolder, OdDbObject)

OdDbDefaultedDictionary::OdDbDefaultedDictionary() : OdDbDictionary(new OdDbDefaultedDictionaryImpl) {}

OdSmartPtr<OdDbDefaultedDictionary> OdDbDefaultedDictionary::createObject()
{
    return OdSmartPtr<OdDbDefaultedDictionary>(new OdRxObjectImpl<OdDbDefaultedDictionary>(), kOdRxObjAttach);
}

OdDbObjectId OdDbDefaultedDictionary::defaultId() const
{
    assertReadEnabled();
    return defaultedImpl()->m_defaultId;
}

void OdDbDefaultedDictionary::setDefaultId(const OdDbObjectId& id)
{
    assertWriteEnabled();
    defaultedImpl()->m_defaultId = id;
}

// Walks the item array and counts live entries only. With the items A, hole, C, index 1 gives C,
// while index 2 or a negative index gives the default id, which is null if none was set.
OdDbObjectId OdDbDefaultedDictionary::entryIdOrDefault(OdInt32 index) const
{
    assertReadEnabled();
    if (index >= 0) {
        OdInt32 position = 0;
        for (const OdDbDictItem& item : defaultedImpl()->m_items) {
            if (item.m_value.isNull())
                continue;  // a removed entry's hole
            if (position++ == index)
                return item.m_value;
        }
    }
    return defaultedImpl()->m_defaultId;
}

void OdDbDefaultedDictionary::rxInit()
{
    // The base class's descriptor is passed in, so OdDbDictionary should be registered first.
    // rxUninit undoes the two registrations in reverse order.
    odDbRegisterClass(g_pDesc, u"OdDbDefaultedDictionary", OdDbDictionary::desc());
    OdDbPlaceHolder::rxInit();
}

void OdDbDefaultedDictionary::rxUninit()
{
    OdDbPlaceHolder::rxUninit();
    odDbUnregisterClass(g_pDesc);
}

OdSmartPtr<OdDbPlaceHolder> OdDbPlaceHolder::createObject()
{
    return OdSmartPtr<OdDbPlaceHolder>(new OdRxObjectImpl<OdDbPlaceHolder>(), kOdRxObjAttach);
}

void OdDbPlaceHolder::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbPlaceHolder", OdDbObject::desc());
}

void OdDbPlaceHolder::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdDbObjectId odDbCreatePlotStyleNameDictionary(OdDbDatabase* pDb)
{
    OdDbDictionaryPtr pNamed(pDb->getNamedObjectsDictionaryId().safeOpenObject());
    pNamed->upgradeOpenSelf();
    OdDbDefaultedDictionaryPtr pDict = OdDbDefaultedDictionary::createObject();
    // The dictionary must join the database before "Normal" is added, since a new entry object
    // gets its id through its owner's database. A live dictionary already under this name would be
    // replaced and erased.
    const OdDbObjectId id = pNamed->setAt(u"ACAD_PLOTSTYLENAME", pDict);
    const OdDbObjectId normalId = pDict->setAt(u"Normal", OdDbPlaceHolder::createObject());
    pDict->setDefaultId(normalId);
    return id;
}
