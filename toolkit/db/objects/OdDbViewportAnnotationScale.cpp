/*
 * Finds a viewport's annotation scale in two stages: first a scale name, then the context of that
 * name in the database's annotation scale collection. The name comes from the viewport's extension
 * dictionary, or from a default when nothing is recorded there. The context found is then checked
 * for its class before it is returned. No result is kept, so each call looks the scale up again.
 */
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObjectContextManager.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbViewport.h"
#include "db/objects/OdDbXrecord.h"
#include "runtime/OdError.h"

namespace {

constexpr int kScaleReferenceCode = 340;

// The name of the last scale record the viewport's scale-info xrecord refers
// to; empty without one.
OdString scaleInfoName(const OdDbViewport* pViewport, OdDbDatabase* pDb)
{
    const OdDbObjectId extensionId = pViewport->extensionDictionaryId();
    if (extensionId.isNull())
        return OdString();
    // An extension object that is no dictionary counts as having no scale info, while an entry of
    // the wrong class inside it throws.
    const OdDbDictionaryPtr pExtension = OdDbDictionary::cast(extensionId.openObject().get());
    if (!pExtension)
        return OdString();
    const OdDbObjectPtr pEntry = pExtension->getAt(u"ASDK_XREC_ANNOTATION_SCALE_INFO", OdDb::kForRead);
    if (!pEntry)
        return OdString();
    const OdDbXrecordPtr pInfo = OdDbXrecord::cast(pEntry.get());
    if (!pInfo)
        throw OdError_NotThatKindOfClass(pEntry->rxClass(), OdDbXrecord::desc());
    OdString name;
    OdResult status = eOk;
    // The loop runs to the end, so a later reference replaces an earlier one: scales "1:2" then
    // "1:4" give "1:4". An item that leads to no scale record leaves the name as it was.
    for (OdResBufPtr pItem = pInfo->readChain(&status); pItem; pItem = pItem->next()) {
        if (pItem->restype() != kScaleReferenceCode)
            continue;
        const OdDbScalePtr pScale = OdDbScale::query(pItem->getObjectId(pDb).openObject().get());
        if (pScale)
            name = pScale->scaleName();
    }
    return name;
}

// Null passes through as null, which keeps "no such context" apart from a context of the wrong
// class.
OdDbAnnotationScalePtr asAnnotationScale(const OdRxObjectPtr& pContext)
{
    if (!pContext)
        return OdDbAnnotationScalePtr();
    const OdDbAnnotationScalePtr pScale = OdDbAnnotationScale::query(pContext.get());
    if (!pScale)
        throw OdError_NotThatKindOfClass(pContext->rxClass(), OdDbAnnotationScale::desc());
    return pScale;
}

}  // namespace

OdDbAnnotationScalePtr OdDbViewport::annotationScale() const
{
    assertReadEnabled();
    OdDbDatabase* pDb = database();
    if (!pDb)
        return OdDbAnnotationScalePtr();
    const OdString infoName = scaleInfoName(this, pDb);
    const OdDbObjectContextCollectionPtr pScales =
        pDb->objectContextManager()->contextCollection(kAnnotationScalesCollection);
    // A recorded name decides alone: when the collection has no context for it the result is null,
    // and the defaults below are not tried.
    if (!infoName.isEmpty())
        return asAnnotationScale(pScales->getContext(infoName));

    const OdDbScalePtr pFlagged = findFlaggedScale(pDb);
    const OdString name = pFlagged ? pFlagged->scaleName() : OdString(u"1:1");
    OdRxObjectPtr pContext = pScales->getContext(name);
    // Then the context the collection gives a viewport without a scale of its own:
    // its current one.
    if (!pContext)
        pContext = pScales->currentContext();
    if (!pContext && !pScales->contexts().empty())
        pContext = pScales->contexts().begin()->second;
    return asAnnotationScale(pContext);
}
