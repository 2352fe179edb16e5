/*
 * Turns the extended data stored under one application name into hyperlink collections and back.
 * Reading walks the stored items with one cursor: appendHyperlinks steps past the application
 * name, then calls parseHyperlink until the chain ends or an item does not fit. The two
 * readHyperlinks overloads check or open the object and fill a new collection, and the counting
 * and testing methods rest on them, so they raise the same errors. Writing builds a complete new
 * chain and hands it to the object in one call.
 */
#include "db/iterators/OdDbEntityHyperlinkPE.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObject.h"
#include "db/core/OdDbStatics.h"
#include "db/core/OdResBuf.h"
#include "db/objects/OdDbEntity.h"

OD_RX_DEFINE_CLASS(OdDbEntityHyperlinkPE, OdRxObject)

namespace {

constexpr const OdChar* kHyperlinkApp = u"PE_URL";
constexpr int kHyperlinkAppCode = 1001;
constexpr int kHyperlinkTextCode = 1000;
constexpr int kHyperlinkBraceCode = 1002;

struct ParsedHyperlink {
    OdString name;
    OdString description;
    OdString location;
    OdInt32 extraValue = 0;
};

// Compares the code only, so it serves for braces as well as texts; a null item answers false.
bool isText(const OdResBufPtr& p, int code)
{
    return p && p->restype() == code;
}

// Parses one hyperlink at the cursor and moves it on; false when none could be read. A
// cursor that meets something other than a name is dropped.
bool parseHyperlink(OdResBufPtr& cursor, ParsedHyperlink& link)
{
    if (!cursor)
        return false;
    if (cursor->restype() != kHyperlinkTextCode) {
        cursor = OdResBufPtr();
        return false;
    }
    link.name = cursor->getString();
    cursor = cursor->next();
    // A name with no brace after it is a whole hyperlink: for 1000 "a", 1000 "b" the cursor stays
    // on "b" for the next call.
    if (!isText(cursor, kHyperlinkBraceCode))
        return true;
    cursor = cursor->next();
    // From here on a chain that ends before the closing item answers false, and the caller drops
    // the hyperlink although its name was read.
    if (!cursor)
        return false;
    // Position alone tells the two texts apart: the first is the description, a second one the
    // location.
    if (cursor->restype() == kHyperlinkTextCode) {
        link.description = cursor->getString();
        if (!(cursor = cursor->next()))
            return false;
        if (cursor->restype() == kHyperlinkTextCode) {
            link.location = cursor->getString();
            if (!(cursor = cursor->next()))
                return false;
        }
        // Opening and closing braces share code 1002, so the text decides: "{" starts the extra
        // value, while "}" falls through to the skip at the end.
        if (cursor->restype() == kHyperlinkBraceCode && cursor->getString() == u"{") {
            if (!(cursor = cursor->next()))
                return false;
            const int cls = groupCodeTypeClass(cursor->restype());
            if (cls == 5)
                link.extraValue = cursor->getInt16();
            else if (cls == 6)
                link.extraValue = cursor->getInt32();
            else
                throw OdError_InvalidResBuf();
            if (!(cursor = cursor->next()))
                return false;
        }
    }
    // Skips one item unchecked. The cursor is not null here, since each move above returns when
    // the chain ends. A hyperlink with an extra value also has just this one closing item.
    cursor = cursor->next();  // the closing brace
    return true;
}

// The pointer returned is borrowed: the caller's own reference must keep the object alive.
const OdDbObject* readableObject(OdRxObject* pObject)
{
    const OdDbObject* pDbObject = OdDbObject::cast(pObject).get();
    if (!pDbObject)
        throw OdError_NotThatKindOfClass(pObject ? pObject->rxClass() : nullptr, OdDbObject::desc());
    pDbObject->assertReadEnabled();
    return pDbObject;
}

}  // namespace

void OdDbEntityHyperlinkPE::rxInit()
{
    // The class goes first because its descriptor is the key the extension is added under;
    // rxUninit undoes the two in reverse.
    odDbRegisterClass(g_pDesc, u"OdDbEntityHyperlinkPE", OdRxObject::desc());
    OdDbEntity::desc()->addExtension(g_pDesc, &odDbEntityHyperlinkPE());
}

void OdDbEntityHyperlinkPE::rxUninit()
{
    if (OdDbEntity::desc() && g_pDesc)
        OdDbEntity::desc()->removeExtension(g_pDesc);
    odDbUnregisterClass(g_pDesc);
}

void OdDbEntityHyperlinkPEImpl::appendHyperlinks(const OdDbObject* pObject, OdDbHyperlinkCollection* pCollection,
                                                 bool firstOnly)
{
    // With a status, damaged stored bytes end the items at the first that does not fit
    // instead of throwing: the hyperlinks before it are read and kept.
    OdResult status = eOk;
    const OdResBufPtr pChain = pObject->xDataOf(kHyperlinkApp, &status);
    // The first item is the application name, not part of a hyperlink.
    OdResBufPtr cursor = pChain ? pChain->next() : OdResBufPtr();
    while (cursor) {
        ParsedHyperlink link;
        if (!parseHyperlink(cursor, link))
            break;
        pCollection->addLast(link.name, link.description, link.location);
        // addLast takes no extra value, so it is set on the element just appended.
        pCollection->item(pCollection->count() - 1)->setExtraValue(link.extraValue);
        if (firstOnly)
            return;
    }
}

OdDbHyperlinkCollectionPtr OdDbEntityHyperlinkPEImpl::readHyperlinks(const OdDbObjectIdArray& ids, bool firstOnly)
{
    OdDbHyperlinkCollectionPtr pCollection = OdDbHyperlinkCollectionImpl::createObject();
    for (const OdDbObjectId& id : ids) {
        const OdDbObjectPtr pObject = id.safeOpenObject(OdDb::kForRead);
        const int before = pCollection->count();
        appendHyperlinks(pObject.get(), pCollection.get(), firstOnly);
        // An object without hyperlinks leaves the count unchanged, and the search goes on to the
        // next id.
        if (firstOnly && pCollection->count() > before)
            break;
    }
    return pCollection;
}

OdDbHyperlinkCollectionPtr OdDbEntityHyperlinkPEImpl::readHyperlinks(OdRxObject* pObject, bool firstOnly)
{
    OdDbHyperlinkCollectionPtr pCollection = OdDbHyperlinkCollectionImpl::createObject();
    appendHyperlinks(readableObject(pObject), pCollection.get(), firstOnly);
    return pCollection;
}

void OdDbEntityHyperlinkPEImpl::writeHyperlinks(OdRxObject* pObject, const OdDbHyperlinkCollection* pCollection)
{
    OdDbObject* pDbObject = OdDbObject::cast(pObject).get();
    if (!pDbObject)
        throw OdError_NotThatKindOfClass(pObject ? pObject->rxClass() : nullptr, OdDbObject::desc());
    // Checked before the application is registered, so a refused write leaves the database
    // untouched.
    pDbObject->assertWriteEnabled();
    if (OdDbDatabase* pDb = pDbObject->database())
        pDb->newRegApp(kHyperlinkApp);
    const OdResBufPtr pHead = OdResBuf::newRb(kHyperlinkAppCode, OdString(kHyperlinkApp));
    OdResBufPtr pTail = pHead;
    auto append = [&pTail](int code, const OdString& text) {
        pTail = pTail->setNext(OdResBuf::newRb(code, text).get());
    };
    // A null collection writes the same as an empty one: the application name alone.
    const int n = pCollection ? pCollection->count() : 0;
    for (int i = 0; i < n; ++i) {
        const OdDbHyperlink* pLink = pCollection->item(i);
        append(kHyperlinkTextCode, pLink->name());
        const OdString description = pLink->description();
        // Without a description only the name is stored, so a location is not kept. With all
        // texts, "one", "first", "here" become 1000, 1002, 1000, 1000, 1002.
        if (description.getLength() == 0)
            continue;
        append(kHyperlinkBraceCode, OdString(u"{"));
        append(kHyperlinkTextCode, description);
        const OdString location = pLink->location();
        if (location.getLength() != 0)
            append(kHyperlinkTextCode, location);
        append(kHyperlinkBraceCode, OdString(u"}"));
    }
    pDbObject->putXData(pHead.get());
}

int OdDbEntityHyperlinkPEImpl::hyperlinkCount(const OdDbObjectIdArray& ids)
{
    int total = 0;
    // The temporary pointer holds the object open until the inner count returns.
    for (const OdDbObjectId& id : ids)
        total += hyperlinkCount(id.safeOpenObject(OdDb::kForRead).get());
    return total;
}

int OdDbEntityHyperlinkPEImpl::hyperlinkCount(OdRxObject* pObject)
{
    return readHyperlinks(pObject, false)->count();
}

bool OdDbEntityHyperlinkPEImpl::hasHyperlink(const OdDbObjectIdArray& ids)
{
    for (const OdDbObjectId& id : ids) {
        if (hasHyperlink(id.safeOpenObject(OdDb::kForRead).get()))
            return true;
    }
    return false;
}

// Stops after the first hyperlink, so a misfit in a later one raises an error from hyperlinkCount
// but not from here.
bool OdDbEntityHyperlinkPEImpl::hasHyperlink(OdRxObject* pObject)
{
    return readHyperlinks(pObject, true)->count() > 0;
}
