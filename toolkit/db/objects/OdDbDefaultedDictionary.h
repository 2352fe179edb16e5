#pragma once
// OdDbDefaultedDictionary: a dictionary with a default entry, the id that stands
// for any name it does not hold (the plot-style-name dictionary's "Normal"), and
// OdDbPlaceHolder, an object that only holds a place in a dictionary.

#include "db/objects/OdDbDictionary.h"

class OdDbDefaultedDictionaryImpl : public OdDbDictionaryImpl {
public:
    OdDbObjectId m_defaultId;
};

class OdDbDefaultedDictionary : public OdDbDictionary {
    OD_RX_DECLARE_CLASS(OdDbDefaultedDictionary)

    static OdSmartPtr<OdDbDefaultedDictionary> createObject();

    OdDbObjectId defaultId() const;
    void setDefaultId(const OdDbObjectId& id);
    // The entry at a position of the insertion order (removed entries skipped),
    // else the default id (read guard).
    OdDbObjectId entryIdOrDefault(OdInt32 index) const;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbDefaultedDictionary();

private:
    OdDbDefaultedDictionaryImpl* defaultedImpl() const { return static_cast<OdDbDefaultedDictionaryImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbDefaultedDictionary> OdDbDefaultedDictionaryPtr;

class OdDbPlaceHolder : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbPlaceHolder)

    static OdSmartPtr<OdDbPlaceHolder> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbPlaceHolder> OdDbPlaceHolderPtr;

// Makes the plot-style-name dictionary of a database that has none: a defaulted
// dictionary under "ACAD_PLOTSTYLENAME" with the entry "Normal" as its default.
// Gives its id.
OdDbObjectId odDbCreatePlotStyleNameDictionary(OdDbDatabase* pDb);
