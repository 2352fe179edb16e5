/*
 * Makes the per-scale datum for four entity classes and attaches the makers to those classes. Each
 * createContextData checks the object's kind, creates a datum, ties it to the context and copies
 * values from the object's implementation. Texts and block references also multiply their sizes by
 * a ratio taken from the template and context scales, whereas leaders and multileaders ignore the
 * template. One table pairs each class with its maker, and both adding and removing walk that
 * table, so a new maker needs only a static object and a row.
 */
#include "db/objects/OdDbContextDataExtImpls.h"

#include "db/objects/OdDbBlockRefScaleData.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbContextDataExt.h"
#include "db/objects/OdDbLeader.h"
#include "db/objects/OdDbMLeader.h"
#include "db/objects/OdDbMText.h"
#include "db/objects/OdDbMTextContextData.h"
#include "db/objects/OdDbScale.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>

namespace {

// The scale of an annotation-scale context, or 0 for any other context.
double contextDataScaleOf(const OdDbObjectContext* pContext)
{
    // A null context fails the cast as well, so it gives 0 like a context of another kind. A NaN
    // or infinite scale is also turned into 0, which leaves callers one value to test for.
    const auto* pScale = dynamic_cast<const OdDbAnnotationScale*>(pContext);
    double scale = 0.0;
    if (!pScale || pScale->getScale(scale) != eOk || !std::isfinite(scale))
        return 0.0;
    return scale;
}

// How much larger the object is drawn at the context than at the template.
double contextDataSizeRatio(const OdDbObjectContext* pContext, const OdDbObjectContext* pTemplate)
{
    const double atContext = contextDataScaleOf(pContext);
    const double atTemplate = contextDataScaleOf(pTemplate);
    // Zero, meaning no usable scale, and negative scales both end here, which also keeps the
    // division below from dividing by zero.
    if (!(atContext > 0.0) || !(atTemplate > 0.0))
        return 1.0;
    // A template scale of 0.02 and a context scale of 0.01 give 2, so a text width of 10 becomes
    // 20 at the context.
    const double ratio = atTemplate / atContext;
    // Two finite scales can still overflow when divided, as 1e300 over 1e-300 does; the sizes then
    // stay unchanged.
    return std::isfinite(ratio) ? ratio : 1.0;
}

template <class Object>
const Object& contextDataObjectOf(const OdDbObject* pObject)
{
    // A null object fails here too, and the error then carries a null class as the actual one.
    const Object* pTyped = dynamic_cast<const Object*>(pObject);
    if (!pTyped)
        throw OdError_NotThatKindOfClass(pObject ? pObject->rxClass() : nullptr, Object::desc());
    return *pTyped;
}

class MTextContextDataExt : public OdDbContextDataExt {
public:
    OdDbObjectContextDataPtr createContextData(OdDbObject* pObject, const OdDbObjectContext* pContext,
                                               const OdDbObjectContext* pTemplate) override
    {
        const OdDbMText& text = contextDataObjectOf<OdDbMText>(pObject);
        const OdDbMTextImpl& impl = *static_cast<const OdDbMTextImpl*>(text.impl());
        const double ratio = contextDataSizeRatio(pContext, pTemplate);
        const OdDbMTextContextDataPtr pData = OdDbMTextContextData::createObject();
        pData->setContext(pContext);
        // Location, attachment and direction are not sizes, so they are copied without the ratio.
        pData->setLocation(impl.m_layout.m_location);
        pData->setAttachment(impl.m_layout.m_attachment);
        pData->setDirection(impl.m_layout.m_xDirection);
        pData->setWidth(impl.m_layout.m_definedWidth * ratio);
        pData->setActualSize(impl.m_layout.m_actualWidth * ratio, impl.m_layout.m_actualHeight * ratio);
        // Worked on as a copy so the text keeps its own columns. Just the two lengths are scaled;
        // the remaining settings carry over as they are.
        MTextColumnSettings columns = impl.m_columns;
        columns.m_gutter *= ratio;
        columns.m_columnWidth *= ratio;
        pData->setColumnSettings(columns);
        return pData;
    }
};

class BlockReferenceContextDataExt : public OdDbContextDataExt {
public:
    OdDbObjectContextDataPtr createContextData(OdDbObject* pObject, const OdDbObjectContext* pContext,
                                               const OdDbObjectContext* pTemplate) override
    {
        const OdDbBlockReference& reference = contextDataObjectOf<OdDbBlockReference>(pObject);
        const OdDbBlockReferenceImpl& impl = *static_cast<const OdDbBlockReferenceImpl*>(reference.impl());
        const double ratio = contextDataSizeRatio(pContext, pTemplate);
        const OdDbBlockRefScaleDataPtr pData = OdDbBlockRefScaleData::createObject();
        pData->setContext(pContext);
        const OdGeScale3d& scale = impl.m_scaleFactors;
        // One ratio for all three axes keeps the proportions and any mirroring: factors (2, -2, 1)
        // at ratio 0.5 become (1, -1, 0.5).
        pData->setScaleFactors(OdGeScale3d(scale.sx * ratio, scale.sy * ratio, scale.sz * ratio));
        pData->setPosition(impl.m_position);
        pData->setRotation(impl.m_dRotation);
        return pData;
    }
};

class LeaderContextDataExt : public OdDbContextDataExt {
public:
    OdDbObjectContextDataPtr createContextData(OdDbObject* pObject, const OdDbObjectContext* pContext,
                                               const OdDbObjectContext*) override
    {
        const OdDbLeader& leader = contextDataObjectOf<OdDbLeader>(pObject);
        const OdDbLeaderObjectContextDataPtr pData = OdDbLeaderObjectContextData::createObject();
        pData->setContext(pContext);
        // The whole record is taken over at the leader's present size; no ratio is applied.
        pData->record() = static_cast<const OdDbLeaderImpl*>(leader.impl())->m_record;
        return pData;
    }
};

// A multileader's datum carries its context only.
class MLeaderContextDataExt : public OdDbContextDataExt {
public:
    OdDbObjectContextDataPtr createContextData(OdDbObject* pObject, const OdDbObjectContext* pContext,
                                               const OdDbObjectContext*) override
    {
        // Called for its check alone: an object that is not a multileader throws before any datum
        // is made.
        contextDataObjectOf<OdDbMLeader>(pObject);
        const OdDbObjectContextDataPtr pData = OdDbObjectContextData::createObject();
        pData->setContext(pContext);
        return pData;
    }
};

// These have static storage, so the raw pointers held in the table and by the classes stay valid
// between adding and removing.
OdStaticRxObject<MTextContextDataExt> g_mtextExt;
OdStaticRxObject<BlockReferenceContextDataExt> g_blockReferenceExt;
OdStaticRxObject<LeaderContextDataExt> g_leaderExt;
OdStaticRxObject<MLeaderContextDataExt> g_mleaderExt;

struct Registration {
    // A function rather than the descriptor itself, so the descriptor is read when the extensions
    // are added or removed and not when the table is initialised.
    OdRxClass* (*desc)();
    OdDbContextDataExt* pExt;
};

const Registration kRegistrations[] = {
    {&OdDbMText::desc, &g_mtextExt},
    {&OdDbBlockReference::desc, &g_blockReferenceExt},
    {&OdDbLeader::desc, &g_leaderExt},
    {&OdDbMLeader::desc, &g_mleaderExt},
};

}  // namespace

void odDbAddContextDataExtensions()
{
    // Filed under the query class, so a look-up has to ask for OdDbContextDataQuery and then cast
    // to OdDbContextDataExt.
    for (const Registration& r : kRegistrations)
        r.desc()->addExtension(OdDbContextDataQuery::desc(), r.pExt);
}

void odDbRemoveContextDataExtensions()
{
    // Without the query class there is no key to remove by. Together with the null test in the
    // loop, this lets removal run when some classes are not registered.
    if (!OdDbContextDataQuery::desc())
        return;
    for (const Registration& r : kRegistrations) {
        if (OdRxClass* pClass = r.desc())
            pClass->removeExtension(OdDbContextDataQuery::desc());
    }
}
