#pragma once
// OdDbEntityHyperlinkPE: the protocol extension, registered on the entity class, that reads
// an entity's hyperlinks from its extended data under the application "PE_URL" and writes
// them back. Stored form: 1001 "PE_URL", then per hyperlink 1000 name and, when it has a
// description, 1002 "{", 1000 description, 1000 location (when not empty), 1002 "}". The
// reader also takes a group 1002 "{", 1071 (or 1070) value after the location: the extra value.
//
// One static object serves every caller; it keeps no state.

#include "db/core/OdDbObjectId.h"
#include "db/iterators/OdDbHyperlink.h"

class OdDbObject;

class OdDbEntityHyperlinkPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbEntityHyperlinkPE)

    // Each id's object is opened for read (its open error raised) and its hyperlinks
    // appended; with firstOnly, reading ends after the first object that had any.
    virtual OdDbHyperlinkCollectionPtr readHyperlinks(const OdDbObjectIdArray& ids, bool firstOnly) = 0;
    // The object must be a database object (OdError_NotThatKindOfClass) open for read (61).
    // With firstOnly, only its first hyperlink.
    virtual OdDbHyperlinkCollectionPtr readHyperlinks(OdRxObject* pObject, bool firstOnly) = 0;
    // Replaces the object's "PE_URL" data by the collection (the object open for write),
    // registering the application in its database first.
    virtual void writeHyperlinks(OdRxObject* pObject, const OdDbHyperlinkCollection* pCollection) = 0;
    virtual int hyperlinkCount(const OdDbObjectIdArray& ids) = 0;
    virtual int hyperlinkCount(OdRxObject* pObject) = 0;
    virtual bool hasHyperlink(const OdDbObjectIdArray& ids) = 0;
    virtual bool hasHyperlink(OdRxObject* pObject) = 0;

    // Registers the class and the one extension object on the entity class (which must
    // be registered), and removes them.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbEntityHyperlinkPE> OdDbEntityHyperlinkPEPtr;

class OdDbEntityHyperlinkPEImpl : public OdDbEntityHyperlinkPE {
public:
    OdDbHyperlinkCollectionPtr readHyperlinks(const OdDbObjectIdArray& ids, bool firstOnly) override;
    OdDbHyperlinkCollectionPtr readHyperlinks(OdRxObject* pObject, bool firstOnly) override;
    void writeHyperlinks(OdRxObject* pObject, const OdDbHyperlinkCollection* pCollection) override;
    int hyperlinkCount(const OdDbObjectIdArray& ids) override;
    int hyperlinkCount(OdRxObject* pObject) override;
    bool hasHyperlink(const OdDbObjectIdArray& ids) override;
    bool hasHyperlink(OdRxObject* pObject) override;

    // Appends the object's hyperlinks to the collection. Stored data that does not fit (an
    // extra value of another kind: OdError_InvalidResBuf; a damaged item: its code) ends
    // the reading with that error, the hyperlinks before it appended.
    static void appendHyperlinks(const OdDbObject* pObject, OdDbHyperlinkCollection* pCollection, bool firstOnly);
};
